#pragma once

namespace mppi
{

// The numbers and display names of the MIDI sources of MIDI parameter
// control. -1 means no source.
class MPCMidiSrcType
{
public:
	enum SrcType
	{
		SrcType_NONE = -1,

		SrcType_KEY_PITCH = 0,
		SrcType_LOW_KEY_PITCH,
		SrcType_HI_KEY_PITCH,
		SrcType_KEY_VELO,
		SrcType_AFTERTOUCH,
		SrcType_CHN_PRESSURE,
		SrcType_MOD_WHEEL,
		SrcType_BREATH,
		SrcType_FOOT_PEDAL,
		SrcType_PORTAMENTO,
		SrcType_VOLUME,
		SrcType_BALANCE,
		SrcType_FX_CTRL_1,
		SrcType_FX_CTRL_2,
		SrcType_SND_VAR,
		SrcType_TIMBRE,
		SrcType_ATTACK,
		SrcType_RELEASE,
		SrcType_BRIGHTNESS,
		SrcType_TREMOLO,
		SrcType_PITCH_WHEEL,

		SrcType_NBR_ELT
	};

	static const char* const _short_name_0_arr[SrcType_NBR_ELT];
	static const char* const _long_name_0_arr[SrcType_NBR_ELT];
};

}  // namespace mppi
