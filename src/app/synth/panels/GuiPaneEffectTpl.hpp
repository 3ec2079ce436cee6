/*
 * Passes the effect pane's calls on to its four bands, its links and its routing, in that order
 * where they take part. init() gives the editor to the panel base and then to the parts, so it has
 * to run before build(). Both stop at the first non-zero result, and the parts after it are left
 * untouched. The remaining calls go to the bands and then only to those other parts that need
 * them.
 */
#pragma once

#include "synth/panels/GuiPaneEffectTpl.h"

template <class P, class L, class B, class G, class M>
int GuiPaneEffectTpl<P, L, B, G, M>::init(Gui& gui)
{
	this->set_gui(gui);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		// The position in the array becomes the band's number, 0 to 3.
		int const ret = _band_arr [size_t(b)].init(gui, b);
		if (ret != 0)
		{
			return ret;
		}
	}
	int const ret = _glob.init(gui);
	if (ret != 0)
	{
		return ret;
	}
	return _mix_path.init(gui);
}

template <class P, class L, class B, class G, class M>
int GuiPaneEffectTpl<P, L, B, G, M>::build(L& layout)
{
	for (B& band : _band_arr)
	{
		int const ret = band.build(layout);
		if (ret != 0)
		{
			return ret;
		}
	}
	int const ret = _glob.build(layout);
	if (ret != 0)
	{
		return ret;
	}
	return _mix_path.build(layout);
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::show()
{
	// The links and the routing get no call here or in hide().
	for (B& band : _band_arr)
	{
		band.show();
	}
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::hide()
{
	for (B& band : _band_arr)
	{
		band.hide();
	}
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::restore()
{
	for (B& band : _band_arr)
	{
		band.restore();
	}
	// The routing is not part of the restore.
	_glob.restore();
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::change_time_unit(mppi::TimeUnit const& unit)
{
	for (B& band : _band_arr)
	{
		band.change_time_unit(unit);
	}
	_glob.change_time_unit(unit);
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::change_freq_unit(mppi::FreqUnit const& unit)
{
	// Unlike the time unit, this one goes to the bands alone.
	for (B& band : _band_arr)
	{
		band.change_freq_unit(unit);
	}
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::notify_delay_link(bool on_flag)
{
	for (B& band : _band_arr)
	{
		band.notify_delay_link(on_flag);
	}
	_glob.notify_delay_link(on_flag);
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::notify_freq_link(bool on_flag)
{
	for (B& band : _band_arr)
	{
		band.notify_freq_link(on_flag);
	}
	_glob.notify_freq_link(on_flag);
}

template <class P, class L, class B, class G, class M>
void GuiPaneEffectTpl<P, L, B, G, M>::notify_band_path_changed()
{
	for (B& band : _band_arr)
	{
		band.notify_band_path_changed();
	}
	_mix_path.notify_band_path_changed();
}
