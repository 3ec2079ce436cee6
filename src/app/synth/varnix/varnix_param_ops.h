#pragma once

#include "synth/varnix/VarnixLfoData.h"

#include <vector>

namespace mppi
{
class DspInterface;
}

// Parameter writes of the Varnix modifiers: through the host interface at
// once (plug-in side and host), with the Varnix writers' priority. Audio
// thread, no allocation. Indices outside the DSP part's parameters are
// skipped.
namespace varnix_param_ops
{

constexpr int WRITE_PRIORITY = 180;
// Bounds of a scaled LFO period, in the period's plain unit (beats).
constexpr double MIN_LFO_PER = 1.0 / 64;
constexpr double MAX_LFO_PER = 256;

// Normalized value + delta, bounded to 0..1.
void move_param(mppi::DspInterface& dsp, int index, float delta);
// Plain value * factor, bounded to MIN_LFO_PER..MAX_LFO_PER.
void scale_period(mppi::DspInterface& dsp, int index, double factor);

void move_lfo_amounts(mppi::DspInterface& dsp, std::vector<VarnixLfoData> const& group, float delta);
void scale_lfo_periods(mppi::DspInterface& dsp, std::vector<VarnixLfoData> const& group, double factor);

}  // namespace varnix_param_ops
