#pragma once

// Plexivo keeps its Varnix settings (the mode of its zone keys among them)
// outside the programs, in the "Varn" chunk of its state: a host reaches them
// only by giving a state back, as when it reopens a song.

#include <vector>

namespace render_host
{

class VarnixStatePatch
{
public:
	static constexpr int MIN_MODE = 0;
	static constexpr int MAX_MODE = 6;

	// Sets the mode in the state's first "Varn" chunk. False, with the state
	// unchanged, when it holds none (the walk stays within the bytes there).
	static bool set_mode(std::vector<unsigned char>& state, int mode);
};

}  // namespace render_host
