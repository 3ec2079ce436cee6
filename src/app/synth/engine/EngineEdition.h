#pragma once

// What the engines of the two editions do differently. Each edition's entry
// point hands its own to the DSP root at construction; the defaults are the
// first edition's, so an engine built without one is the first edition's.
class EngineEdition
{
public:
	// Octave index the Varnix keyboard offset starts at (1 shows "2").
	int _varn_key_offset = 1;
	// The tempo parameter's text.
	char const* _tempo_format_0 = "%.2f";
	// Whether the editor's detection switch also drives each band's input
	// detector; the output detector it always drives.
	bool _band_input_detection_flag = true;
};
