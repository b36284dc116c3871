#pragma once
// A range with a value kept inside it. The three fields may come from editor data.

namespace frostwake {

class VoMathRange {
 public:
  // Clamps the stored value into the range: raised to the minimum first, then lowered to the maximum.
  VoMathRange() { Clamp(); }
  // Minimum then maximum set through the rules below, value starting at 0.
  VoMathRange(float inMin, float inMax);
  // From stored data: clamped as the default constructor does.
  VoMathRange(float inMin, float inMax, float inValue) : mMin(inMin), mMax(inMax), mValue(inValue) { Clamp(); }

  float min() const { return mMin; }
  float max() const { return mMax; }
  float value() const { return mValue; }
  // Stores the minimum; raises the value to it if below.
  void SetMin(float inMin);
  // Stores the maximum; lowers the value to it if above.
  void SetMax(float inMax);
  // Stores the value clamped, the minimum winning when both bounds bite.
  void SetValue(float inValue);
  float distance() const;

  // A draw between min and max, both included.
  float GetRandomFloat() const;
  // Bounds truncated toward zero; min included, max excluded.
  int GetRandomInt() const;

  float mMin = 0.0f;
  float mMax = 0.0f;
  float mValue = 0.0f;

 private:
  void Clamp();
};

}  // namespace frostwake
