// Any text as the configuration file ("configure.json"). Besides the sanitizers:
// a refused file writes one short line that names it and changes no setting; an
// accepted one writes nothing and leaves every limit the game divides or counts by
// in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/Configure.h"

namespace {
void Require(bool ok, const char* what) {
    st::fuzz::Require(ok, "configuration", what);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace st;
    const std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    Configure conf;
    const Configure defaults;
    if (!conf.LoadConfigText(text, "fuzz.json")) {
        const auto errors = log.Errors();
        Require(errors.size() == 1, "a refused file did not write one line");
        Require(errors[0].find("fuzz.json") != std::string::npos, "the line does not name the file");
        Require(errors[0].size() < 400, "the line is longer than a line");
        Require(conf.maxLevel == defaults.maxLevel && conf.scoreItem == defaults.scoreItem &&
                    conf.swapTime == defaults.swapTime && conf.InAppIDs == defaults.InAppIDs,
                "a refused file changed a setting");
        return 0;
    }
    Require(log.Entries().empty(), "an accepted file wrote a line");
    Require(conf.maxLevel >= 1 && conf.scoreItem >= 0 && conf.finishedScoreItem >= 0 && conf.maxLife >= 0,
            "an accepted setting is out of range");
    Require(int64_t(conf.lifeRecoveryHour) * 3600 + int64_t(conf.lifeRecoveryMinute) * 60 +
                    conf.lifeRecoverySecond >=
                1,
            "a life comes back in under a second");
    return 0;
}
