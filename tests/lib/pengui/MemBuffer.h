/*
 * Gives tests a drawable pixel buffer kept in a plain vector, row after row without padding.
 */
#pragma once

#include "pengui/RenderingBufferInterface.h"

#include <cstddef>
#include <vector>

namespace pengui_test
{

// A rendering buffer in plain memory, filled with one colour.
class MemBuffer : public pengui::RenderingBufferInterface
{
public:
	explicit MemBuffer(pengui::Coord2D const& size, pengui::AlphaRGB fill = pengui::AlphaRGB())
	:	RenderingBufferInterface(size), _pix(std::size_t(size.x) * std::size_t(size.y), fill) {}

	pengui::AlphaRGB* get_data_ptr() override { return _pix.data(); }
	// Has nothing to do, as there is no screen behind the pixels.
	void blit(pengui::Coord2D const&, pengui::Coord2D const&) override {}

	// Unchecked: x and y must lie inside the size.
	pengui::AlphaRGB& at(int x, int y) { return _pix [std::size_t(y) * std::size_t(get_size().x) + std::size_t(x)]; }

	std::vector<pengui::AlphaRGB> _pix;
};

}  // namespace pengui_test
