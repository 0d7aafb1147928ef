// What starting another copy of the test program needs from each platform.
#pragma once

#include "tests/support/othercopy.h"

#include <optional>
#include <string>

namespace tessaro::testing {

// The environment variable that makes a copy run a job instead of the tests.
inline constexpr const char* copyvariable = "TESSARO_TEST_COPY";
// Parts of the variable's value: "begun sign<US>job<US>argument<US>…"; no
// path or number holds the unit separator.
inline constexpr char copyseparator = '\x1f';

// The job and its arguments as one text.
std::string copyjobrequest(std::string_view job, const std::vector<std::string>& args);
// Starts this program with `request` (the job and its arguments) and the
// copy's begun sign in its environment, and waits for the sign.
std::unique_ptr<OtherCopy::Process> startcopy(const std::string& request);
// The variable's value in a copy; nothing in the program the tests run in.
std::optional<std::string> copyrequest();
// Gives the sign that the job has begun to the copy's starter.
void announcebegun(const std::string& sign);

} // namespace tessaro::testing
