#pragma once

// How the pictures of one knob family turn, in turns: frame 0 of the
// button strip stands at frame_base and the strip repeats every frame_per
// (a body with a k-fold symmetry needs frames over 1/k of a turn only); the
// spot travels at spot_radius pixels from the centre. The skins that set up
// the knobs and the resource set drawn for them read the same row, so a
// frame is drawn at the angle the knob shows it at.
struct JxvKnobSkin
{
	char const* family;
	float frame_base;
	float frame_per;
	float spot_radius;
};
