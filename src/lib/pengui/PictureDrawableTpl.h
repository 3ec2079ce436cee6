#pragma once

#include "pengui/PictureDrawableInterface.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pengui
{

// A drawable that owns its pixels (not cleared at construction) and shows
// them through picture data of kind T.
template <class T>
class PictureDrawableTpl : public PictureDrawableInterface
{
public:
	explicit PictureDrawableTpl(Coord2D const& size);
	~PictureDrawableTpl() override = default;

	AlphaRGB* get_data_ptr() override { return _pix_arr.get(); }
	// Never shown by itself.
	void blit(Coord2D const& /*pos*/, Coord2D const& /*size*/) override {}
	std::int64_t get_nbr_pixels() const { return _nbr_pixels; }

protected:
	PicDataInterface& do_use_pic_data() override { return _pic_data; }

private:
	static std::int64_t count(Coord2D const& size);

	std::int64_t const _nbr_pixels;
	std::unique_ptr<AlphaRGB []> const _pix_arr;
	T _pic_data;
};

template <class T>
std::int64_t PictureDrawableTpl<T>::count(Coord2D const& size)
{
	return (size.x > 0 && size.y > 0) ? std::int64_t(size.x) * size.y : 0;
}

template <class T>
PictureDrawableTpl<T>::PictureDrawableTpl(Coord2D const& size)
:	PictureDrawableInterface(size)
,	_nbr_pixels(count(size))
,	_pix_arr((_nbr_pixels > 0) ? new AlphaRGB [std::size_t(_nbr_pixels)] : nullptr)
,	_pic_data(size, _pix_arr.get())
{
}

}  // namespace pengui
