/*
 * Counts the GDI objects of another process from outside: finds its PEB, reads the table's address
 * there, copies the whole table and counts the entries that are in use and not stock objects. Each
 * step needs the one before, and a failure in any of them gives no value, never a count of zero.
 */
#include "gdi_handle_table.h"

#include <winternl.h>

#include <cstdint>
#include <vector>

namespace {

// One entry of the table as Wine lays it out (24 bytes on 64-bit).
#pragma pack(push, 1)
struct HandleEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint8_t extType;  // bit 7: stock object
  std::uint8_t generation;
  std::uint8_t type;  // 0: free
  std::uint8_t flags;
  std::uint64_t userPointer;
};
#pragma pack(pop)
static_assert(sizeof(HandleEntry) == 24);

constexpr std::size_t kEntryCount = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0xF8;  // GdiSharedHandleTable in the 64-bit PEB
constexpr std::uint8_t kStockFlag = 0x80;

// The address is valid only in the other process and must not be dereferenced here. A partial copy
// counts as a failure.
bool ReadRemote(HANDLE process, const void* address, void* buffer, std::size_t size) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, address, buffer, size, &read) != 0 && read == size;
}

}  // namespace

std::optional<DWORD> CountGdiHandles(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) !=
          0 ||
      basic.PebBaseAddress == nullptr) {
    return std::nullopt;
  }
  const auto* peb = reinterpret_cast<const std::uint8_t*>(basic.PebBaseAddress);
  const void* table = nullptr;
  if (!ReadRemote(process, peb + kPebGdiTableOffset, &table, sizeof(table)) || table == nullptr) {
    return std::nullopt;
  }
  std::vector<HandleEntry> entries(kEntryCount);
  // 65,536 entries of 24 bytes make 1,572,864 bytes, copied in one call.
  if (!ReadRemote(process, table, entries.data(), entries.size() * sizeof(HandleEntry))) {
    return std::nullopt;
  }
  DWORD count = 0;
  for (const HandleEntry& entry : entries) {
    if (entry.type != 0 && (entry.extType & kStockFlag) == 0) {
      ++count;
    }
  }
  return count;
}
