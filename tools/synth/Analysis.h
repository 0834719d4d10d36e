#pragma once

#include "Wave.h"

namespace synth {

// What a sound measures: enough to compare the clips of the mix with one another.
struct Measurement {
    double seconds = 0;
    double peakDb = 0;      // loudest sample, dB below full scale
    double rmsDb = 0;       // over the whole clip
    double loudestDb = 0;   // RMS of the loudest 50 ms: how loud a short clip strikes the ear
    double phoneDb = 0;     // the loudest 50 ms of what a phone's small speaker plays (above 200 Hz)
    double centroidHz = 0;  // energy-weighted mean frequency: low is dull, high is bright
    double seamStep = 0;    // |last - first| sample, in full-scale units (matters for loops)
};

Measurement Measure(const Wave& wave);

}  // namespace synth
