/*
 * Scrolls a picture by moving a write column around a ring of columns instead of moving pixels.
 * scroll_1_pix() clears ahead, advances and, at the ring's end, copies the right overspill to the
 * start. do_redraw() shows the w columns just before the write column, in one piece or two. Ring
 * columns and display rows count from 0 inside the margins, so each buffer position is shifted by
 * the left and top margins.
 */
#include "pengui/ScrScrollDispTpl.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/fnc.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace pengui
{

template <class D>
Coord2D ScrScrollDispTpl<D>::check_and_compute_buf_size(Coord2D const& size, Rect const& margin)
{
	// The wrap copy needs R >= 1 for its source; the rest keeps the buffer
	// at least one pixel and its indices inside int. An empty visible area
	// still has its margins: it draws and shows nothing.
	constexpr std::int64_t lim = 1 << 15;
	bool const ok = size.x >= 0 && size.y >= 0 && size.x <= lim && size.y <= lim
		&& margin.left <= 0 && margin.top <= 0 && margin.right >= 1 && margin.bottom >= 0
		&& margin.left >= -lim && margin.top >= -lim && margin.right <= lim && margin.bottom <= lim;
	if (! ok)
	{
		throw std::invalid_argument("scrolling display: size or margins out of range");
	}
	// Size 100 x 50 with margins (-2, -3, 4, 5) gives 110 x 58; the width is 2 columns of left
	// overspill, a ring of 104 and 4 of right overspill.
	return Coord2D(size.x + 2 * margin.right - margin.left, size.y + margin.bottom - margin.top);
}

template <class D>
ScrScrollDispTpl<D>::ScrScrollDispTpl(Coord2D const& size, Rect const& margin)
:	_margin(margin)
,	_disp_size(size)
,	_buf_size(check_and_compute_buf_size(size, margin))
,	_back_buffer(_buf_size)
,	_period(size.x + margin.right)
,	_cur_col(size.x)
{
	_buffer_pic.set_data(_back_buffer.use_pic_data());
	pengui_fnc_fill_buffer(_back_buffer, _fill_color);
}

template <class D>
void ScrScrollDispTpl<D>::do_get_drawing_offset(Coord2D& off) const
{
	off = Coord2D(_cur_col - _margin.left, -_margin.top);
}

template <class D>
void ScrScrollDispTpl<D>::do_scroll(int nbr_pix)
{
	for (int i = 0; i < nbr_pix; ++i)
	{
		scroll_1_pix();
	}
}

template <class D>
AlphaRGB* ScrScrollDispTpl<D>::use_pix(int ring_col, int disp_row)
{
	// 64-bit, because row times width can pass the int range within the accepted sizes.
	std::int64_t const x = std::int64_t(ring_col) - _margin.left;
	std::int64_t const y = std::int64_t(disp_row) - _margin.top;
	return _back_buffer.get_data_ptr() + y * _buf_size.x + x;
}

template <class D>
void ScrScrollDispTpl<D>::scroll_1_pix()
{
	int const h = _disp_size.y;
	int const r = _margin.right;
	if (_prefill_flag)
	{
		// Cleared R steps ahead, so strokes drawn around later columns land clean.
		for (int y = 0; y < h; ++y)
		{
			*use_pix(_cur_col + r, y) = _fill_color;
		}
	}
	++ _cur_col;
	if (_cur_col >= _period)
	{
		// The right overspill continues at the start of the ring.
		for (int y = 0; y < h; ++y)
		{
			// With a ring of 104 and R = 4, columns 104 to 107 go to 0 to 3. The period is at
			// least R, so the two ranges do not overlap.
			AlphaRGB const* const src_ptr = use_pix(_period, y);
			std::copy(src_ptr, src_ptr + r, use_pix(0, y));
		}
		_cur_col = 0;
	}
}

template <class D>
void ScrScrollDispTpl<D>::do_clear_buffers()
{
	pengui_fnc_fill_buffer(_back_buffer, _fill_color);
}

template <class D>
void ScrScrollDispTpl<D>::draw_piece(int ring_col, int nbr_col, int x, Rect const& clip,
                                     RenderingBufferInterface& dst)
{
	int const l = _margin.left;
	int const t = _margin.top;
	_buffer_pic.set_src_clipper(Rect(ring_col - l, -t, ring_col - l + nbr_col, _disp_size.y - t));
	// Chosen so that source column ring_col - l lands on x.
	_buffer_pic.set_hot(Coord2D(ring_col - l - x, -t));
	_buffer_pic.blit(clip, dst);
}

template <class D>
void ScrScrollDispTpl<D>::do_redraw(Rect const& clip, RenderingBufferInterface& dst)
{
	int const w = _disp_size.x;
	// The first ring column shown. With w = 100 and a period of 104, write column 3 gives s = 7
	// and k = 97: columns 7 to 103, then 0 to 2 drawn at x = 97.
	int const s = ((_cur_col - w) % _period + _period) % _period;
	int const k = std::min(w, _period - s);
	draw_piece(s, k, 0, clip, dst);
	if (k < w)
	{
		draw_piece(0, w - k, k, clip, dst);
	}
}

template class ScrScrollDispTpl<PictureDrawableTpl<AlphaPicData24>>;
template class ScrScrollDispTpl<PictureDrawableTpl<PicData24>>;

}  // namespace pengui
