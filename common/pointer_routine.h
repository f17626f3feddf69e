#pragma once

// The pointer routine: 70 bytes of real-mode x86 code that the server (from maus.dat) and the
// installer (from its built-in list) patch before every mouse driver call. The routine loads AX,
// BX, CX and DX, calls interrupt 33h and stores CX, DX and BX into PointerX, PointerY and
// PointerButtons. Its bytes are not executed by the host: a small interpreter runs exactly the
// instructions such a routine is made of, so what the bytes say really decides what the driver
// is asked and where the results land, and bytes that are not such a routine are an error
// (illegal function call, 5), never undefined behaviour.

#include "platform/machine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace korvex {

class WriteFormReader;

inline constexpr size_t kPointerRoutineSize = 70;
using PointerRoutine = std::array<uint8_t, kPointerRoutineSize>;

// The routine as the installer writes it into maus.dat, data addresses and call values zero.
inline constexpr PointerRoutine kStandardPointerRoutine = {
    0xB8, 0x00, 0x00, 0xBB, 0x00, 0x00, 0xB9, 0x00, 0x00, 0xBA, 0x00, 0x00, 0xCD, 0x00,
    0x06, 0x56, 0xB8, 0x00, 0x00, 0x8E, 0xC0, 0xB8, 0x00, 0x00, 0x8B, 0xF0, 0x26, 0x88,
    0x0C, 0x26, 0x88, 0x6C, 0x01, 0xB8, 0x00, 0x00, 0x8E, 0xC0, 0xB8, 0x00, 0x00, 0x8B,
    0xF0, 0x26, 0x88, 0x14, 0x26, 0x88, 0x74, 0x01, 0xB8, 0x00, 0x00, 0x8E, 0xC0, 0xB8,
    0x00, 0x00, 0x8B, 0xF0, 0x26, 0x88, 0x1C, 0x26, 0x88, 0x7C, 0x01, 0x5E, 0x07, 0xCB,
};

// 70 items, each a hexadecimal number from 0 to FF of one or two digits. Too few items raise
// error 62 (input past end, as any reading past the end does); an item that is not such a
// number raises error 5.
PointerRoutine ReadPointerRoutine(WriteFormReader& reader);
// The routine in maus.dat's form as the installer writes it: five lines of 16, 16, 16, 16 and 6
// items, two digits each, with a blank after the eighth item of each of the first four lines.
std::string FormatPointerRoutine(const PointerRoutine& routine);

// The registers the routine works with.
struct CpuRegisters {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, es = 0;
};

// The memory the routine may store into: one segment of a few bytes.
struct DataSegment {
    uint16_t segment = 0;
    std::span<uint8_t> bytes;
};

// Called for `int n`; the registers as the routine left them, changed as the interrupt leaves them.
using InterruptHandler = std::function<void(uint8_t number, CpuRegisters& registers)>;

// Runs code from its first byte, called far, until its far return. It knows the instructions of
// the pointer routine and nothing else: mov r16,imm16 into AX, BX, CX, DX (B8, BB, B9, BA);
// int n (CD); push es (06), push si (56), pop si (5E), pop es (07); mov es,ax (8E C0);
// mov si,ax (8B F0); an ES prefix (26) before mov r/m8,r8 (88) that stores one byte register at
// [si] or [si+disp8]; retf (CB). An unknown instruction, a store outside the data segment,
// running past the end of the code, a pop from an empty stack, a stack deeper than a few words
// and a far return with the routine's own words still pushed raise error 5.
void RunRealModeRoutine(std::span<const uint8_t> code, DataSegment data,
                        const InterruptHandler& on_interrupt);

// Where the routine's three stores land: the data segment of the caller's pointer values.
inline constexpr uint16_t kPointerDataSegment = 0x0800;
inline constexpr uint16_t kPointerXOffset = 0;
inline constexpr uint16_t kPointerYOffset = 2;
inline constexpr uint16_t kPointerButtonsOffset = 4;
inline constexpr size_t kPointerDataBytes = 6;

// The three values the routine stores after every call (bit 0 of the buttons left, bit 1 right).
struct PointerValues {
    int16_t PointerX = 0;
    int16_t PointerY = 0;
    int16_t PointerButtons = 0;
};

// Writes the data segment and the offsets of PointerX, PointerY and PointerButtons into their
// places (positions 18-19, 35-36, 52-53 and 23-24, 40-41, 57-58, counted from 1), as loading does.
void PatchDataAddresses(PointerRoutine& routine);

// MouseCall: writes AX, BX, CX, DX and the interrupt number into positions 2-3, 5-6, 8-9, 11-12
// and 14, then runs the routine with the values' data segment current. Interrupt 33h reaches the
// machine's mouse driver; any other interrupt number is error 5.
void MouseCall(Machine& machine, PointerRoutine& routine, PointerValues& values, int interrupt,
               int ax, int bx, int cx, int dx);

// The interrupt number every caller passes (33h), and the driver function that only reads.
inline constexpr int kMouseInterruptNumber = 51;
inline constexpr int kReadPositionAndButtons = 3;

// Runs the loaded routine once as a call of function 3 would, with a driver that answers
// nothing, so that bytes which are not a pointer routine raise error 5 while the routine is
// loaded, not at the first call of a loop that needs the pointer to show an error at all.
void CheckPointerRoutine(const PointerRoutine& routine);

} // namespace korvex
