/*
 * Converts between fader position and morph time, and spreads each fader move to the time box and
 * the store/load data. The toolkit is required, while the display and the data are each skipped
 * when absent.
 */
#include "synth/editor/PresetTimeFaderListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PresetTimeDisplayListener.h"

#include "mppi/host/PresetStLdData.h"

#include <cmath>
#include <typeinfo>

namespace
{

// ln 100: position p gives 100^p - 1 seconds, 0 to 99.
constexpr double K = 4.605170185988092;

}  // namespace

double PresetTimeFaderListener::normalize_time(double time_s)
{
	// Since exp(K) is 100 and the maximum is 99, this comes to log(time + 1) / log(100): 0 s gives
	// 0, 9 s gives 0.5 and 99 s gives 1.
	return std::log((std::exp(K) - 1) * time_s / TIME_MAX_S + 1) / K;
}

double PresetTimeFaderListener::denormalize_time(double pos)
{
	// The inverse of normalize_time: position 0.5 gives 100^0.5 - 1, or 9 s.
	return TIME_MAX_S * (std::exp(K * pos) - 1) / (std::exp(K) - 1);
}

double PresetTimeFaderListener::change_num_val(double val, int /*priority*/)
{
	mppi::PresetListenerToolkitBase* const toolkit_ptr = use_toolkit();
	if (toolkit_ptr == nullptr)
	{
		// The same exception as the cast below throws for a toolkit of another type.
		throw std::bad_cast();
	}
	JxvPresetPaneToolkit& toolkit = dynamic_cast<JxvPresetPaneToolkit&>(*toolkit_ptr);
	const float time_s = float(denormalize_time(val));
	if (PresetTimeDisplayListener* const disp_ptr = toolkit.use_time_display_listener())
	{
		disp_ptr->print_time(double(time_s));
	}
	if (mppi::PresetStLdData* const data_ptr = toolkit.use_stld_data())
	{
		data_ptr->set_transition_time(time_s);
	}
	return val;
}
