/*
 * Steps an Envelope one sample at a time and compares it with Oscillator::envelope, which works
 * out the level from the time alone.
 */
#include "engine/audio/envelope.h"

#include <gtest/gtest.h>

#include "audio_test_signals.h"
#include "engine/audio/oscillator.h"

namespace {

TEST(Envelope, RunsTheSameShapeAsTheClosedForm) {
  struct Shape {
    double attack, decay, length;
  };
  // A click, a pad with a long swell, a kick, a note with no decay, a very short tick.
  const Shape shapes[] = {{0.002, 0.008, 0.03},
                          {0.85, 4.26, 2.77},
                          {0.001, 0.16, 0.35},
                          {0.01, 0.0, 0.2},
                          {0.0, 0.006, 0.004}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.attack << "/" << s.decay << "/" << s.length);
    eng::Envelope env(s.attack, s.decay, s.length, audio_test::RATE);
    // The 50 extra samples check the tail past the note's end.
    const int samples = static_cast<int>(s.length * audio_test::RATE) + 50;
    for (int i = 0; i < samples; ++i) {
      const double t = static_cast<double>(i) / audio_test::RATE;
      const float expected = eng::Oscillator::envelope(t, s.attack, s.decay, s.length);
      const float got = env.next();
      // next() moves the envelope on, so it is called once per sample; ASSERT stops at the first
      // sample that drifts.
      ASSERT_NEAR(got, expected, 1e-4f) << "sample " << i;
    }
  }
}

}  // namespace
