// The x87 unit's precision control, for tests that show the extended
// arithmetic does not depend on it. Only where the x87 exists.
#pragma once

namespace x87 {

// The values of the control word's precision field (bits 8 and 9).
enum class Precision : unsigned { Single = 0, Double = 2, Extended = 3 };

Precision CurrentPrecision() noexcept;

// Sets the calling thread's precision; rounding and exception masks stay.
void SetPrecision(Precision precision) noexcept;

// Puts the calling thread's precision back as it was, whatever a test did.
class PrecisionRestorer {
 public:
  PrecisionRestorer() : m_saved(CurrentPrecision()) {}
  ~PrecisionRestorer() { SetPrecision(m_saved); }
  PrecisionRestorer(const PrecisionRestorer&) = delete;
  PrecisionRestorer& operator=(const PrecisionRestorer&) = delete;

 private:
  Precision m_saved;
};

}  // namespace x87
