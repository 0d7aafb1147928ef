// The words after a score is settled.
#include "scores/savewords.h"

#include "runtime/numbers.h"

namespace tessaro {

std::string aftersave(const SaveResult& result)
{
    switch (result.kind) {
    case SaveResult::Kind::entered: return "第" + plainnum(result.rank) + "名，已存入高分榜";
    case SaveResult::Kind::failed: return result.reason;
    case SaveResult::Kind::notentered: break;
    }
    return "未進入前10名";
}

} // namespace tessaro
