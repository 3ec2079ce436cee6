#pragma once

#include "pengui/Picture.h"
#include "pengui/ScrScrollDispInterface.h"

#include <cstdint>

namespace pengui
{

// The display's pixels live in a ring of P = w + R columns inside one back
// buffer, with the margins' overspill on both sides and above and below.
// D is a drawable picture buffer (alpha pixels are blended when shown,
// opaque ones copied). Instantiated in ScrScrollDispTpl.cpp.
template <class D>
class ScrScrollDispTpl : public ScrScrollDispInterface
{
public:
	// margin (L, T, R, B): L <= 0, T <= 0, R >= 1, B >= 0; size at least 0 x 0.
	// Other geometry throws std::invalid_argument.
	ScrScrollDispTpl(Coord2D const& size, Rect const& margin);
	~ScrScrollDispTpl() override = default;

	Coord2D const& get_buf_size() const { return _buf_size; }
	int get_period() const { return _period; }
	int get_cur_col() const { return _cur_col; }

protected:
	PictureDrawableInterface& do_use_back_buffer() override { return _back_buffer; }
	void do_get_drawing_offset(Coord2D& off) const override;
	int do_get_height() const override { return _disp_size.y; }
	void do_scroll(int nbr_pix) override;
	// A prefilled column is cleared ahead of the write column: a whole ring
	// renews every shown one.
	int do_get_renewal_length() const override { return _prefill_flag ? _period : 0; }
	void do_set_filling_color(AlphaRGB const& color) override { _fill_color = color; }
	void do_enable_prefilling(bool flag) override { _prefill_flag = flag; }
	void do_clear_buffers() override;
	void do_redraw(Rect const& clip, RenderingBufferInterface& dst) override;

private:
	static Coord2D check_and_compute_buf_size(Coord2D const& size, Rect const& margin);
	void scroll_1_pix();
	AlphaRGB* use_pix(int ring_col, int disp_row);
	void draw_piece(int ring_col, int nbr_col, int x, Rect const& clip, RenderingBufferInterface& dst);

	Rect const _margin;
	Coord2D const _disp_size;
	Coord2D const _buf_size;
	D _back_buffer;
	Picture _buffer_pic;
	AlphaRGB _fill_color;
	std::int32_t const _period;
	std::int32_t _cur_col;
	bool _prefill_flag = true;
};

}  // namespace pengui
