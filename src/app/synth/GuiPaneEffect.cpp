#include "synth/GuiPaneEffect.h"

int GuiPaneEffect::init(JXVarnixGui& gui)
{
	set_gui(gui);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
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

int GuiPaneEffect::build(GuiPaneLayout& layout)
{
	for (GuiPaneEffectBand& band : _band_arr)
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

void GuiPaneEffect::show()
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.show();
	}
}

void GuiPaneEffect::hide()
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.hide();
	}
}

void GuiPaneEffect::restore()
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.restore();
	}
	_glob.restore();
}

void GuiPaneEffect::change_time_unit(mppi::TimeUnit const& unit)
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.change_time_unit(unit);
	}
	_glob.change_time_unit(unit);
}

void GuiPaneEffect::change_freq_unit(mppi::FreqUnit const& unit)
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.change_freq_unit(unit);
	}
}

void GuiPaneEffect::notify_delay_link(bool on_flag)
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.notify_delay_link(on_flag);
	}
	_glob.notify_delay_link(on_flag);
}

void GuiPaneEffect::notify_freq_link(bool on_flag)
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.notify_freq_link(on_flag);
	}
	_glob.notify_freq_link(on_flag);
}

void GuiPaneEffect::notify_band_path_changed()
{
	for (GuiPaneEffectBand& band : _band_arr)
	{
		band.notify_band_path_changed();
	}
	_mix_path.notify_band_path_changed();
}
