// Any text as the settings file ("prefs.json"), read in memory. Besides the
// sanitizers: a refused text changes no value and says why; an accepted one
// is within the store's limits and writes back a document that reads as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "fuzz/FuzzCheck.h"

namespace {
void Require(bool ok, const char* what) {
    st::fuzz::Require(ok, "settings", what);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace st;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;
    Preferences prefs;
    prefs.SetInt("before", 7);
    const std::string before = prefs.Document();
    std::string why;
    if (!prefs.Read(text, &why)) {
        Require(!why.empty(), "a refused file without a reason");
        Require(why.size() < 300, "a reason longer than a line");
        Require(prefs.Document() == before, "a refused file changed a value");
        return 0;
    }
    Require(log.Entries().empty(), "an accepted file wrote a line");
    const std::string written = prefs.Document();
    Preferences again;
    Require(again.Read(written, &why), "a written document does not read back");
    Require(again.Document() == written, "a written document reads back as other values");
    return 0;
}
