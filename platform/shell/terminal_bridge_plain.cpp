// The terminal bridge without libvterm: keys still reach the program, its output is dropped.

#if !defined(KORVEX_HAVE_VTERM)

#include "platform/shell/terminal_bridge.h"

namespace korvex {

namespace {

class DroppingEmulator final : public TerminalEmulator {
public:
    void Feed(std::string_view) override {}
    void DrawInto(TextState&) override {}
    std::string KeyBytes(std::string_view dos_key) override {
        return XtermKeyBytes(DecodeDosKey(dos_key));
    }
    bool ShowsOutput() const override { return false; }
};

} // namespace

std::unique_ptr<TerminalEmulator> MakeTerminalEmulator(const TextState&) {
    return std::make_unique<DroppingEmulator>();
}

} // namespace korvex

#endif
