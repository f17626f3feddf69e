/*
 * Turns a routine's text into bytes and back, patches addresses and call values into it, and
 * interprets it on a small model of the processor. MouseCall and CheckPointerRoutine share one
 * path: call values are patched in, the pointer values are copied into a six-byte segment, the
 * code runs, and the segment is copied back. Each opcode selects a handler from a table, and the
 * handlers work on one shared Cpu. PatchDataAddresses has to come before either call, because
 * stores outside the expected segment are refused.
 */
#include "common/pointer_routine.h"

#include "common/write_form.h"

#include <array>
#include <optional>

namespace korvex {

namespace {

constexpr uint8_t kMouseInterrupt = 0x33;
// The routine pushes two words of its own; a few more are room enough for any sound routine.
constexpr size_t kStackWords = 8;

[[noreturn]] void Refuse(const std::string& why) {
    throw RunTimeError(ErrorCode::IllegalFunctionCall, "pointer routine: " + why);
}

// Gives no value for an empty item, more than two characters or a character that is no hex digit.
// Two digits reach 255 at most, so the final cast loses nothing: "7f" gives 7 * 16 + 15 = 127.
std::optional<uint8_t> HexByte(const std::string& item) {
    if (item.empty() || item.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : item) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

// Position 18 with 0x0800 puts 00 at index 17 and 08 at index 18. The position must lie from 1 to
// 69, as the indexing has no check.
void PutWord(PointerRoutine& routine, size_t position, uint16_t value) {
    // Positions count from 1; words are stored low byte first.
    routine[position - 1] = static_cast<uint8_t>(value & 0xFF);
    routine[position] = static_cast<uint8_t>(value >> 8);
}

// The interpreter's state over one run of the code.
struct Cpu {
    std::span<const uint8_t> code;
    DataSegment data;
    const InterruptHandler& on_interrupt;
    CpuRegisters registers;
    size_t ip = 0;
    std::array<uint16_t, kStackWords> stack{};
    size_t stack_depth = 0;
    bool segment_es = false; // an ES prefix stands before the current instruction
    bool returned = false;

    uint8_t Fetch() {
        if (ip >= code.size()) {
            Refuse("runs past the end of its code");
        }
        return code[ip++];
    }
    uint16_t FetchWord() {
        // The low byte is fetched in a statement of its own, because C++ leaves the evaluation
        // order of the operands of | open.
        const uint8_t low = Fetch();
        return static_cast<uint16_t>(low | (Fetch() << 8));
    }
    void Push(uint16_t value) {
        if (stack_depth == kStackWords) {
            Refuse("its stack overflows");
        }
        stack[stack_depth++] = value;
    }
    uint16_t Pop() {
        if (stack_depth == 0) {
            Refuse("pops more than it pushed");
        }
        return stack[--stack_depth];
    }
};

using Handler = void (*)(Cpu&);

// The byte registers in the order of the ModR/M reg field: AL CL DL BL AH CH DH BH.
uint8_t ByteRegister(const CpuRegisters& r, int index) {
    // Index 5 (CH) picks word 5 & 3 = 1, CX, and takes its high byte because 5 is not below 4.
    const uint16_t words[4] = {r.ax, r.cx, r.dx, r.bx};
    const uint16_t word = words[index & 3];
    return static_cast<uint8_t>(index < 4 ? word & 0xFF : word >> 8);
}

void Store(Cpu& cpu, uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment != cpu.data.segment || offset >= cpu.data.bytes.size()) {
        Refuse("stores outside its data segment");
    }
    cpu.data.bytes[offset] = value;
}

template <uint16_t CpuRegisters::*Register> void MoveImmediate(Cpu& cpu) {
    cpu.registers.*Register = cpu.FetchWord();
}

void Interrupt(Cpu& cpu) {
    const uint8_t number = cpu.Fetch();
    cpu.on_interrupt(number, cpu.registers);
}

template <uint16_t CpuRegisters::*Register> void PushRegister(Cpu& cpu) {
    cpu.Push(cpu.registers.*Register);
}

template <uint16_t CpuRegisters::*Register> void PopRegister(Cpu& cpu) {
    cpu.registers.*Register = cpu.Pop();
}

// mov es,ax and mov si,ax: the only register moves the routine makes.
void MoveEsAx(Cpu& cpu) {
    // C0 is mod 11, reg 000 (ES), rm 000 (AX).
    if (cpu.Fetch() != 0xC0) {
        Refuse("moves into ES from another register than AX");
    }
    cpu.registers.es = cpu.registers.ax;
}

void MoveSiAx(Cpu& cpu) {
    if (cpu.Fetch() != 0xF0) {
        Refuse("moves into SI from another register than AX");
    }
    cpu.registers.si = cpu.registers.ax;
}

void SegmentEs(Cpu& cpu) {
    cpu.segment_es = true;
}

// mov [si],r8 (mod 00, rm 100) or mov [si+disp8],r8 (mod 01, rm 100), with an ES prefix.
void StoreByte(Cpu& cpu) {
    if (!cpu.segment_es) {
        Refuse("stores without an ES prefix");
    }
    const uint8_t modrm = cpu.Fetch();
    // 6C splits into mod 1, reg 5 and rm 4, so CH goes to [si+disp8]; 0C stores CL at [si].
    const int mod = modrm >> 6, reg = (modrm >> 3) & 7, rm = modrm & 7;
    if (rm != 4 || mod > 1) {
        Refuse("stores to an address other than [si] or [si+disp8]");
    }
    // The displacement is signed and the sum wraps at 16 bits: SI 0 with FF gives offset FFFF,
    // which Store refuses in a six-byte segment.
    const int displacement = mod == 1 ? static_cast<int8_t>(cpu.Fetch()) : 0;
    const auto offset = static_cast<uint16_t>(cpu.registers.si + displacement);
    Store(cpu, cpu.registers.es, offset, ByteRegister(cpu.registers, reg));
}

// The far caller's return address is not kept on this stack, so a balanced routine arrives here
// with depth 0.
void FarReturn(Cpu& cpu) {
    if (cpu.stack_depth != 0) {
        Refuse("returns with words of its own still on the stack");
    }
    cpu.returned = true;
}

// Entries not set here stay null, which the run loop takes as an unknown instruction.
constexpr std::array<Handler, 256> MakeHandlers() {
    std::array<Handler, 256> handlers{};
    handlers[0xB8] = MoveImmediate<&CpuRegisters::ax>;
    handlers[0xBB] = MoveImmediate<&CpuRegisters::bx>;
    handlers[0xB9] = MoveImmediate<&CpuRegisters::cx>;
    handlers[0xBA] = MoveImmediate<&CpuRegisters::dx>;
    handlers[0xCD] = Interrupt;
    handlers[0x06] = PushRegister<&CpuRegisters::es>;
    handlers[0x56] = PushRegister<&CpuRegisters::si>;
    handlers[0x5E] = PopRegister<&CpuRegisters::si>;
    handlers[0x07] = PopRegister<&CpuRegisters::es>;
    handlers[0x8E] = MoveEsAx;
    handlers[0x8B] = MoveSiAx;
    handlers[0x26] = SegmentEs;
    handlers[0x88] = StoreByte;
    handlers[0xCB] = FarReturn;
    return handlers;
}

constexpr std::array<Handler, 256> kHandlers = MakeHandlers();

int16_t ReadValue(const std::array<uint8_t, kPointerDataBytes>& data, uint16_t offset) {
    return static_cast<int16_t>(data[offset] | (data[offset + 1] << 8));
}

void WriteValue(std::array<uint8_t, kPointerDataBytes>& data, uint16_t offset, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    data[offset] = static_cast<uint8_t>(bits & 0xFF);
    data[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

} // namespace

PointerRoutine ReadPointerRoutine(WriteFormReader& reader) {
    PointerRoutine routine{};
    for (size_t i = 0; i < kPointerRoutineSize; ++i) {
        const std::string item = reader.ReadString();
        const std::optional<uint8_t> value = HexByte(item);
        if (!value) {
            throw RunTimeError(ErrorCode::IllegalFunctionCall,
                               "maus.dat: item " + std::to_string(i + 1) + " \"" + item +
                                   "\" is not a hexadecimal number from 0 to FF");
        }
        routine[i] = *value;
    }
    return routine;
}

std::string FormatPointerRoutine(const PointerRoutine& routine) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < kPointerRoutineSize; ++i) {
        text += kDigits[routine[i] >> 4];
        text += kDigits[routine[i] & 0x0F];
        // Index 69 ends the short fifth line, as 69 % 16 is 5.
        const bool line_end = i % 16 == 15 || i + 1 == kPointerRoutineSize;
        text += line_end ? "\r\n" : ",";
        if (i % 16 == 7) {
            text += ' '; // the installer's lines have a blank after their eighth item
        }
    }
    return text;
}

// No instruction moves ip backwards and each turn fetches at least one byte, so the loop ends at a
// far return or with an error, at the latest when the code runs out.
void RunRealModeRoutine(std::span<const uint8_t> code, DataSegment data,
                        const InterruptHandler& on_interrupt) {
    Cpu cpu{code, data, on_interrupt, {}};
    while (!cpu.returned) {
        const uint8_t opcode = cpu.Fetch();
        const Handler handler = kHandlers[opcode];
        if (handler == nullptr) {
            // ip has already moved past the opcode, so the position reported counts from 1.
            Refuse("unknown instruction byte " + std::to_string(opcode) + " at position " +
                   std::to_string(cpu.ip));
        }
        // The prefix holds for the next instruction alone: 26 88 stores, but a mov between the two
        // clears the flag and the store is refused.
        const bool prefix = opcode == 0x26;
        handler(cpu);
        if (!prefix) {
            cpu.segment_es = false;
        }
    }
}

// Each address is the operand of a mov ax, from where the segment goes on to ES and the offset to
// SI. In the standard routine the B8 at position 17 takes the segment at 18 and 19.
void PatchDataAddresses(PointerRoutine& routine) {
    PutWord(routine, 18, kPointerDataSegment);
    PutWord(routine, 35, kPointerDataSegment);
    PutWord(routine, 52, kPointerDataSegment);
    PutWord(routine, 23, kPointerXOffset);
    PutWord(routine, 40, kPointerYOffset);
    PutWord(routine, 57, kPointerButtonsOffset);
}

namespace {

// The routine patched for one driver call and run with the pointer values' data segment
// current; `driver` answers interrupt 33h.
void RunPatchedRoutine(PointerRoutine& routine, PointerValues& values, int interrupt, int ax,
                       int bx, int cx, int dx, const std::function<void(MouseRegisters&)>& driver) {
    // These are the operands of the four loads at the start, and index 13 is that of int. They
    // stay in the caller's routine until the next call overwrites them. Negative arguments keep
    // their 16-bit pattern, -1 becoming FFFF.
    PutWord(routine, 2, static_cast<uint16_t>(ax));
    PutWord(routine, 5, static_cast<uint16_t>(bx));
    PutWord(routine, 8, static_cast<uint16_t>(cx));
    PutWord(routine, 11, static_cast<uint16_t>(dx));
    routine[13] = static_cast<uint8_t>(interrupt);

    std::array<uint8_t, kPointerDataBytes> data{};
    // Starting from the present values, a routine that skips one of the stores leaves that value
    // as it was.
    WriteValue(data, kPointerXOffset, values.PointerX);
    WriteValue(data, kPointerYOffset, values.PointerY);
    WriteValue(data, kPointerButtonsOffset, values.PointerButtons);
    RunRealModeRoutine(
        routine, DataSegment{kPointerDataSegment, data},
        [&driver](uint8_t number, CpuRegisters& registers) {
            if (number != kMouseInterrupt) {
                Refuse("calls interrupt " + std::to_string(number) +
                       " instead of the mouse driver's 33h");
            }
            MouseRegisters mouse{registers.ax, registers.bx, registers.cx, registers.dx};
            driver(mouse);
            registers.ax = mouse.ax;
            registers.bx = mouse.bx;
            registers.cx = mouse.cx;
            registers.dx = mouse.dx;
        });
    // Reached only when the run ends normally, so an error leaves the caller's values unchanged.
    values.PointerX = ReadValue(data, kPointerXOffset);
    values.PointerY = ReadValue(data, kPointerYOffset);
    values.PointerButtons = ReadValue(data, kPointerButtonsOffset);
}

} // namespace

void MouseCall(Machine& machine, PointerRoutine& routine, PointerValues& values, int interrupt,
               int ax, int bx, int cx, int dx) {
    RunPatchedRoutine(routine, values, interrupt, ax, bx, cx, dx,
                      [&machine](MouseRegisters& registers) { machine.MouseInterrupt(registers); });
}

// The trial runs on a copy, because a run patches call values into the routine. The driver changes
// no register, so the standard routine stores zeros, into a local set of values. The data
// addresses must be patched in beforehand, or even that routine fails at its first store.
void CheckPointerRoutine(const PointerRoutine& routine) {
    PointerRoutine trial = routine;
    PointerValues values;
    RunPatchedRoutine(trial, values, kMouseInterruptNumber, kReadPositionAndButtons, 0, 0, 0,
                      [](MouseRegisters&) {});
}

} // namespace korvex
