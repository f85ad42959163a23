// The naive clock's face: the product's pictures in the product's cells, each cell's picture
// looked up afresh from the time and drawn again on every call, whether it changed or not.
#pragma once

#include <windows.h>

#include <array>

class NaiveFace {
 public:
  explicit NaiveFace(HINSTANCE instance);
  ~NaiveFace();
  NaiveFace(const NaiveFace&) = delete;
  NaiveFace& operator=(const NaiveFace&) = delete;

  // False when a picture is missing from the program.
  [[nodiscard]] bool Loaded() const;

  // Reads the time and draws every cell of the face onto `dc`.
  void DrawAll(HDC dc) const;

 private:
  [[nodiscard]] HBITMAP PictureFor(int cellIndex, const SYSTEMTIME& now) const;

  std::array<HBITMAP, 10> digits_{};
  HBITMAP blank_;
  HBITMAP colon_;
  HBITMAP slash_;
  HBITMAP leftCap_;
  HBITMAP rightCap_;
  HDC pictureDc_;
};
