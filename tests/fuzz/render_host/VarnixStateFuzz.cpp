#include "fuzz/Targets.h"

#include "VarnixStatePatch.h"

using render_host::VarnixStatePatch;

namespace plx_fuzz
{

namespace
{

// Any state a plug-in hands back: the mode goes into a "Varn" chunk that
// lies whole within the bytes, or nothing changes.
void run_varnix_state(uint8_t const* data_ptr, size_t len)
{
	std::vector<unsigned char> state(data_ptr, data_ptr + len);
	const bool set_flag = VarnixStatePatch::set_mode(state, VarnixStatePatch::MAX_MODE);
	require(state.size() == len, "varnix state: the size stays");
	size_t nbr_diff = 0;
	for (size_t i = 0; i < len; ++i)
	{
		nbr_diff += (state[i] != data_ptr[i]) ? 1 : 0;
	}
	require(set_flag || nbr_diff == 0, "varnix state: refused, nothing changes");
	require(nbr_diff <= 2, "varnix state: only the mode field changes");
}

void put_chunk(Bytes& dst, char const* id_0, Bytes const& data)
{
	dst.insert(dst.end(), id_0, id_0 + 4);
	for (int s = 24; s >= 0; s -= 8)
	{
		dst.push_back(uint8_t(data.size() >> s));
	}
	dst.insert(dst.end(), data.begin(), data.end());
}

// The layout the plug-in writes, with small program chunks and a zero tail.
std::vector<Bytes> make_seeds()
{
	Bytes state;
	put_chunk(state, "PIID", to_bytes("BXKV"));
	put_chunk(state, "Sett", Bytes(24, 0x11));
	put_chunk(state, "Bank", Bytes(40, 0x22));
	Bytes varn(36, 0);
	varn[7] = 0x01;
	put_chunk(state, "Varn", varn);
	state.resize(state.size() + 16, 0);
	return { state };
}

}  // namespace

Target const varnix_state { "varnix_state", &run_varnix_state, &make_seeds };

}  // namespace plx_fuzz
