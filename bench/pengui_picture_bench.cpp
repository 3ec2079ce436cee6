// Drawing a 256 × 256 picture into a buffer of the same size, per kind of draw.

#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/RenderingBufferInterface.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Times four ways of drawing a picture into memory: a plain copy, an alpha blit, an alpha draw at
// fractional coordinates and a rotated one. Each benchmark builds the same pixels, picture and
// buffer before its timed loop, so only the draw call and the barrier after it are measured.
// Picture, buffer and item count all derive from this side, which keeps the rates comparable.
constexpr int SIDE = 256;

// Drawing target held in plain memory; blit() is empty because there is no screen to update. The
// size handed to the base must match the length of _pix.
class MemBuffer : public pengui::RenderingBufferInterface
{
public:
	MemBuffer() : RenderingBufferInterface(pengui::Coord2D(SIDE, SIDE)), _pix(SIDE * SIDE) {}
	pengui::AlphaRGB* get_data_ptr() override { return _pix.data(); }
	void blit(pengui::Coord2D const&, pengui::Coord2D const&) override {}
	std::vector<pengui::AlphaRGB> _pix;
};

std::vector<pengui::AlphaRGB> make_pixels()
{
	std::vector<pengui::AlphaRGB> pix(SIDE * SIDE);
	for (size_t i = 0; i < pix.size(); ++i)
	{
		// The casts wrap modulo 256: i = 300 gives 44, 37, 9 and 52. As 7 is odd, the fourth
		// component takes each 8-bit value once in any 256 consecutive pixels.
		pix [i] = pengui::AlphaRGB{std::uint8_t(i), std::uint8_t(i >> 3), std::uint8_t(i >> 5),
		                           std::uint8_t(i * 7)};
	}
	return pix;
}

pengui::Rect const WHOLE(0, 0, SIDE, SIDE);

void BM_opaque_blit(benchmark::State& state)
{
	auto const pix = make_pixels();
	// pix is declared before pic and so outlives it, should the picture keep the pointer.
	pengui::PicData24 const pic(pengui::Coord2D(SIDE, SIDE), pix.data());
	MemBuffer buf;
	for (auto _ : state)
	{
		pic.blit(WHOLE, buf, WHOLE);
		benchmark::DoNotOptimize(buf._pix.data());
	}
	// An item is one pixel, 65536 per iteration.
	state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

void BM_alpha_blit(benchmark::State& state)
{
	auto const pix = make_pixels();
	pengui::AlphaPicData24 const pic(pengui::Coord2D(SIDE, SIDE), pix.data());
	// Not cleared between iterations: each draw starts from what the previous one left.
	MemBuffer buf;
	for (auto _ : state)
	{
		pic.blit(WHOLE, buf, WHOLE);
		benchmark::DoNotOptimize(buf._pix.data());
	}
	state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

void BM_alpha_subpix(benchmark::State& state)
{
	auto const pix = make_pixels();
	pengui::AlphaPicData24 const pic(pengui::Coord2D(SIDE, SIDE), pix.data());
	MemBuffer buf;
	for (auto _ : state)
	{
		pic.do_blit_subpix_alpha(0.25f, 0.5f, pengui::Coord2D(SIDE, SIDE), buf, WHOLE, 0.8f);
		benchmark::DoNotOptimize(buf._pix.data());
	}
	state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

void BM_alpha_rotate(benchmark::State& state)
{
	auto const pix = make_pixels();
	pengui::AlphaPicData24 const pic(pengui::Coord2D(SIDE, SIDE), pix.data());
	MemBuffer buf;
	for (auto _ : state)
	{
		pic.blit_rotate_alpha(128.0f, 0.0f, pengui::Coord2D(SIDE, SIDE), 0.5f, buf, WHOLE, 0.8f);
		benchmark::DoNotOptimize(buf._pix.data());
	}
	// Counts the full square per call, however many pixels the turned picture really touches.
	state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

}  // namespace

BENCHMARK(BM_opaque_blit);
BENCHMARK(BM_alpha_blit);
BENCHMARK(BM_alpha_subpix);
BENCHMARK(BM_alpha_rotate);
