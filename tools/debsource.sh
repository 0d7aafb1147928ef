# Debian source packages fetched by apt under a private configuration: its
# own source list (this machine's entries of Debian's archive, each again as
# deb-src), package lists and downloads in a folder of the cache. The
# machine's apt setup is only read, never changed, and no root is needed.
# Sourced by tools/winqt; tests/e2e/winqt_sources_test.sh and
# winqt_fetch_test.sh run it on samples.

# Where this machine's apt setup lies; a test points these at samples.
debsource_machine() {
  eval "$(apt-config shell machine_sourcelist Dir::Etc::SourceList/f \
    machine_sourceparts Dir::Etc::SourceParts/d machine_lists Dir::State::Lists/d)"
  machine_sourceparts=${machine_sourceparts%/}
}

# The archives of the machine's binary entries whose Release file, as apt
# holds it, names Debian as their origin: one "URI SUITE" a line, the URI
# ending in "/" as apt writes it. Third-party archives are left out however
# they are named.
debsource_debian_archives() {
  local targets
  targets=$(apt-get -o Dir::Etc::SourceList="$machine_sourcelist" -o Dir::Etc::SourceParts="$machine_sourceparts" \
    -o Dir::State::Lists="$machine_lists" indextargets \
    --format $'$(TARGET_OF)\t$(ORIGIN)\t$(REPO_URI)\t$(RELEASE)') || return 1
  awk -F '\t' '$1 == "deb" && $2 == "Debian" { print $3 " " $4 }' <<<"$targets" | sort -u
}

# Writes the private source list from the machine's: one-line entries into
# $1/sources.list, deb822 stanzas into $1/sources.list.d/debian-src.sources,
# each Debian binary entry once as deb-src with its own options (Signed-By
# above all, so that signatures are checked as the machine checks them).
# Fails if the machine has no entry of Debian's archive.
debsource_write_list() {
  local apt=$1 archives lists=() stanzas=()
  if ! archives=$(debsource_debian_archives); then
    log "apt cannot read this machine's setup (it says why above)"
    return 1
  elif [[ -z $archives ]]; then
    log "apt knows no archive of Debian on this machine (run 'apt-get update' first?)"
    return 1
  fi
  [[ -f $machine_sourcelist ]] && lists+=("$machine_sourcelist")
  shopt -s nullglob
  lists+=("$machine_sourceparts"/*.list)
  stanzas=("$machine_sourceparts"/*.sources)
  shopt -u nullglob
  mkdir -p "$apt/sources.list.d"
  awk -v archives="$archives" '
    BEGIN { n = split(archives, lines, "\n"); for (i = 1; i <= n; i++) debian[lines[i]] = 1 }
    {
      # A # outside the [options] starts a comment.
      line = $0; depth = 0
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (c == "[") depth++
        else if (c == "]") depth--
        else if (c == "#" && depth <= 0) { line = substr(line, 1, i - 1); break }
      }
      if (!match(line, /^[ \t]*deb[ \t]+/)) next
      rest = substr(line, RLENGTH + 1)
      options = ""
      if (substr(rest, 1, 1) == "[") {
        end = index(rest, "]")
        if (!end) next
        options = substr(rest, 1, end) " "
        rest = substr(rest, end + 1)
      }
      gsub(/^[ \t]+|[ \t]+$/, "", rest)
      if (split(rest, word, /[ \t]+/) < 2) next
      if ((word[1] (word[1] ~ /\/$/ ? "" : "/") " " word[2]) in debian) print "deb-src " options rest
    }' "${lists[@]}" /dev/null >"$apt/sources.list.new"
  awk -v archives="$archives" '
    BEGIN { n = split(archives, lines, "\n"); for (i = 1; i <= n; i++) debian[lines[i]] = 1 }
    # One stanza, read: its Types, URIs, Suites and Enabled, and the rest
    # of its lines as they stand.
    function flush(   i, j, t, u, s, nt, nu, ns, binary, suites) {
      nt = split(value["types"], t, " ")
      for (i = 1; i <= nt; i++) if (t[i] == "deb") binary = 1
      if (binary && tolower(value["enabled"]) !~ /^(no|false|off|without|disable)$/) {
        nu = split(value["uris"], u, " ")
        ns = split(value["suites"], s, " ")
        for (i = 1; i <= nu; i++) {
          suites = ""
          for (j = 1; j <= ns; j++)
            if (((u[i] (u[i] ~ /\/$/ ? "" : "/") " " s[j]) in debian)) suites = suites " " s[j]
          if (suites != "")
            printf "%sTypes: deb-src\nURIs: %s\nSuites:%s\n%s", (written++ ? "\n" : ""), u[i], suites, kept
        }
      }
      kept = ""; field = ""; split("", value)
    }
    FNR == 1 { flush() }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    /^[ \t]/ {
      if (field == "") next
      value[field] = value[field] " " $0
      if (keep) kept = kept $0 "\n"
      next
    }
    {
      colon = index($0, ":")
      if (!colon) { field = ""; next }
      field = tolower(substr($0, 1, colon - 1))
      text = substr($0, colon + 1)
      gsub(/^[ \t]+|[ \t]+$/, "", text)
      value[field] = text
      keep = field != "types" && field != "uris" && field != "suites" && field != "enabled"
      if (keep) kept = kept $0 "\n"
    }
    END { flush() }' "${stanzas[@]}" /dev/null >"$apt/sources.list.d/debian-src.sources.new"
  mv "$apt/sources.list.new" "$apt/sources.list"
  mv "$apt/sources.list.d/debian-src.sources.new" "$apt/sources.list.d/debian-src.sources"
}

# apt's options for the private setup in folder $1: its own source list,
# package lists and downloads; the machine's keys and settings otherwise,
# but not the machine's hooks that follow an update of its own lists.
debsource_apt_options() {
  local apt=$1
  printf '%s\n' '#clear APT::Update::Pre-Invoke;' '#clear APT::Update::Post-Invoke;' \
    '#clear APT::Update::Post-Invoke-Success;' >"$apt/apt.conf"
  apt_options=(-c "$apt/apt.conf"
    -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
  # As root apt downloads as its own user, who cannot write to folders in
  # root's home: it would say so and download as root anyway.
  [[ $(id -u) -ne 0 ]] || apt_options+=(-o APT::Sandbox::User=root)
}

# Fetches source package $1 at exactly version $2 into folder $4 (which must
# not exist yet), by apt under the private setup in folder $3. Fails, saying
# which versions there are, if Debian's archive does not offer that one.
debsource_fetch() {
  local package=$1 version=$2 apt=$3 into=$4 offered apt_options
  debsource_write_list "$apt" || return 1
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  debsource_apt_options "$apt"
  apt-get "${apt_options[@]}" -qq update </dev/null >&2 || return 1
  offered=$(apt-cache "${apt_options[@]}" showsrc --only-source "$package" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -uV | paste -sd ' ')
  if [[ " $offered " != *" $version "* ]]; then
    log "Debian's source archive offers $package ${offered:-in no version}, not $version, the version installed here"
    return 1
  fi
  rm -rf "$into.part"
  mkdir -p "$into.part"
  if ! (cd "$into.part" && apt-get "${apt_options[@]}" -qq source --download-only "$package=$version" </dev/null >&2); then
    rm -rf "$into.part"
    return 1
  fi
  mv "$into.part" "$into"
}

# Earlier versions of tools/winqt added the source archive to the machine's
# own apt setup: that file goes, by root alone, never with a password asked.
debsource_forget_machine_entries() {
  local file
  for file in "$machine_sourceparts"/tessaro-deb-src.list "$machine_sourceparts"/tessaro-deb-src.sources; do
    [[ -e $file || -L $file ]] || continue
    if { [[ $(id -u) -eq 0 ]] && rm -f "$file"; } || sudo -n rm -f "$file" </dev/null 2>/dev/null; then
      log "removed $file, which an earlier tools/winqt had added to apt's setup"
    else
      log "an earlier tools/winqt added $file to apt's setup, and it is no longer needed; remove it with: sudo rm $file"
    fi
  done
}
