// Fixed-size tables indexed from 1, as the suite's data files number their
// records. An index outside 1..N throws std::out_of_range, which the owning
// procedure reports like any other unexpected failure.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vexal {

template <class T, std::size_t N>
class OneBased {
 public:
  static constexpr int size() { return static_cast<int>(N); }

  T& operator[](int i) { return items_[Check(i)]; }
  const T& operator[](int i) const { return items_[Check(i)]; }

  T* begin() { return items_.data(); }
  T* end() { return items_.data() + N; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + N; }

  void fill(const T& value) { items_.fill(value); }
  bool operator==(const OneBased&) const = default;

 private:
  static std::size_t Check(int i) {
    if (i < 1 || i > static_cast<int>(N))
      throw std::out_of_range("Subscript out of range: " + std::to_string(i) + " (valid 1 to " +
                              std::to_string(N) + ")");
    return static_cast<std::size_t>(i - 1);
  }

  std::array<T, N> items_{};
};

}  // namespace vexal
