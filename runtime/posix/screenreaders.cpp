// Linux desktops hear the game's notifications through Qt's AT-SPI bridge.
#include "runtime/screenreaders.h"

namespace tessaro {

void notifyscreenreaders(std::uintptr_t, const std::u16string&) {}

} // namespace tessaro
