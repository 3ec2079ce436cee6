#pragma once

// One LFO that a Varnix LFO modifier acts on, named by two host parameter
// indices: its amount sub-parameter and its period sub-parameter.
struct VarnixLfoData
{
	int _amp_index = -1;
	int _per_index = -1;
};
