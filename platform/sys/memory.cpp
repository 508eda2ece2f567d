#include "platform/sys/memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace kx {

void AdviseHugePages(void* block, std::size_t bytes) {
  if (block) madvise(block, bytes, MADV_HUGEPAGE);
}

PageBlock::PageBlock(std::size_t bytes) : m_size(bytes) {
  void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) throw std::bad_alloc();
  m_data = static_cast<char*>(data);
}

PageBlock::PageBlock(std::size_t bytes, std::size_t alignment) : m_size(bytes) {
  // Mapped with room to spare, then the parts before and after the aligned
  // block go back.
  const std::size_t mapped = bytes + alignment;
  void* data = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(data);
  std::uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
  if (aligned > start) munmap(data, aligned - start);
  std::size_t after = start + mapped - (aligned + bytes);
  if (after > 0) munmap(reinterpret_cast<void*>(aligned + bytes), after);
  m_data = reinterpret_cast<char*>(aligned);
}

PageBlock::~PageBlock() {
  Release();
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
  if (this != &other) {
    Release();
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

void PageBlock::Release() noexcept {
  if (m_data) munmap(m_data, m_size);
  m_data = nullptr;
  m_size = 0;
}

}  // namespace kx
