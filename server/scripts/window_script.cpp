#include "server/scripts/window_script.h"

#include "platform/machine.h"
#include "server/scripts/script_commands.h"
#include "server/scripts/script_file.h"
#include "server/scripts/script_line.h"
#include "server/scripts/script_state.h"
#include "server/zul.h"

#include <string>

namespace korvex {

namespace {

constexpr int kRightButton = 2;

// ScriptActive lasts exactly as long as the run, also when an error or the power-off ends it.
class ActiveScript {
public:
    explicit ActiveScript(LoopState& loop) : m_loop(loop) { m_loop.ScriptActive = true; }
    ~ActiveScript() { m_loop.ScriptActive = false; }
    ActiveScript(const ActiveScript&) = delete;
    ActiveScript& operator=(const ActiveScript&) = delete;

private:
    LoopState& m_loop;
};

class ScriptRun {
public:
    explicit ScriptRun(Zul& zul) : m_zul(zul) {
        m_state.Table = LoadInterpreterTable(zul.machine.Drives(), zul.settings.WorkFolder);
    }

    void Run(std::string_view name) {
        if (m_file.Start(m_zul.machine.Drives(), name)) {
            RunLines();
        }
        EndSteps();
    }

private:
    void RunLines() {
        std::string line;
        while (NextLine(line)) {
            const bool goes_on = GoOn(RunScriptLine(m_zul, m_state, ParseScriptLine(line)));
            if (!goes_on) {
                return;
            }
        }
    }

    bool GoOn(const Step& step) {
        switch (step.flow) {
        case Flow::NextLine:
            return true;
        case Flow::Jump:
            return JumpTo(step.target);
        case Flow::Chain:
            return Chain(step.target);
        case Flow::End:
            break;
        }
        return false;
    }

    // The file is read again from the top; the first label line that matches wins.
    bool JumpTo(const std::string& label) {
        const std::string name = m_file.Name();
        if (!m_file.Start(m_zul.machine.Drives(), name)) {
            return false;
        }
        std::string line;
        while (NextLine(line)) {
            if (IsLabelLine(line, label)) {
                return true;
            }
        }
        return false;
    }

    bool Chain(const std::string& name) { return m_file.Start(m_zul.machine.Drives(), name); }

    // Every line read, run or passed over on the way to a label, counts towards the next input
    // read of a script that does not reach its `pause`. False at the end of the file, or when
    // that read found the right button: the script ends.
    bool NextLine(std::string& line) {
        if (!m_file.ReadLine(line)) {
            return false;
        }
        if (m_zul.machine.State().powered_off.load() != 0) {
            m_zul.machine.PowerDown();
        }
        if (++m_state.LinesWithoutPause < kLinesBetweenInputReads) {
            return true;
        }
        m_state.LinesWithoutPause = 0;
        ReadInput(m_zul);
        if (m_zul.pointer.PointerButtons == kRightButton) {
            WaitRelease(m_zul);
            return false;
        }
        return true;
    }

    void EndSteps() {
        m_file.Close();
        if (!m_state.ScriptWindow.empty()) {
            CloseWindowsNamed(m_zul, m_state.ScriptWindow);
        }
    }

    Zul& m_zul;
    ScriptRunState m_state;
    ScriptFile m_file;
};

} // namespace

void RunWindowScript(Zul& zul, std::string_view command_line) {
    if (zul.loop.ScriptActive) {
        return;
    }
    const ActiveScript active(zul.loop);
    ScriptRun run(zul);
    run.Run(command_line);
}

} // namespace korvex
