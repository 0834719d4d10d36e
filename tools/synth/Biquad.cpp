/*
 * Runs sound samples one at a time through a second-order recursive filter. The constructor and
 * later retunings derive five coefficients from frequency and q, and each processed sample
 * combines them with the last two inputs and outputs, so samples must arrive in order.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Biquad::Biquad(Kind kind, int rate, double frequency, double q) : kind_(kind), rate_(rate), q_(q) {
    SetFrequency(frequency);
}

// Only coefficients change here, so a sweep keeps its history. At a rate of 22050 the clamp holds
// frequency within 10 to 9922.5 Hz; q must not be zero.
void Biquad::SetFrequency(double frequency) {
    const double f = std::clamp(frequency, 10.0, rate_ * 0.45);
    const double w = 2 * std::numbers::pi * f / rate_;
    const double alpha = std::sin(w) / (2 * q_);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1 - c) / 2;
            b1_ = 1 - c;
            b2_ = (1 - c) / 2;
            break;
        case Kind::HighPass:
            b0_ = (1 + c) / 2;
            b1_ = -(1 + c);
            b2_ = (1 + c) / 2;
            break;
        case Kind::BandPass:  // unit gain at the centre
            b0_ = alpha;
            b1_ = 0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

}  // namespace synth
