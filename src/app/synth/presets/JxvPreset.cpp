/*
 * Hands the base class the fixed parameter count, 1216.
 */
#include "synth/presets/JxvPreset.h"

JxvPreset::JxvPreset()
:	mppi::PresetDesc(NBR_PARAM)
{
}
