#pragma once

namespace synth {

// A second-order filter (the usual cookbook forms). Its frequency may be changed per sample for
// sweeps; the state carries over.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, int rate, double frequency, double q);
    void SetFrequency(double frequency);
    float Process(float x);

private:
    Kind kind_;
    int rate_;
    double q_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
