/*
 * Stands in for a picture by answering its size at once and fetching the pixels later.
 * Construction reads and checks the header; each drawing or array method then asks use_data() for
 * the real picture and forwards its arguments unchanged. The first such call may therefore read
 * the resource. When loading fails, these methods do nothing and leave their target as it was.
 */
#include "pengui/PicDataDeferred.h"

#include "brn/zlog/LogMsg.h"
#include "pengui/ApicFile.h"
#include "pengui/PicDataFactory.h"

#include <stdexcept>

namespace pengui
{

namespace
{

// A free function because it runs while the base is being initialised, before _name exists. The
// kind is checked here so that an unsuitable resource fails at construction, not at the first
// drawing.
Coord2D read_size(char const* name)
{
	ApicFile const head = ApicFile::read_head(name);
	PicDataFactory::check_kind(name, head.get_type(), head.get_depth());
	return head.get_size();
}

}  // namespace

PicDataDeferred::PicDataDeferred(char const* name)
:	PicDataInterface(read_size(name))
,	_name(name)
{
}

PicDataDeferred::~PicDataDeferred() = default;

void PicDataDeferred::load()
{
	// Later calls cost nothing, and pointers to the loaded data stay valid.
	if (_data_uptr != nullptr)
	{
		return;
	}
	// Held locally until the size check passes: a throw frees the new data and leaves the object
	// unloaded.
	std::unique_ptr<PicDataInterface> data_uptr(PicDataFactory::get_instance().create(_name.c_str()));
	// Controls may already be laid out from the header's size, so other dimensions are refused.
	if (data_uptr->get_size() != get_size())
	{
		throw std::runtime_error("Picture changed since its header was read. Name = " + _name);
	}
	_data_uptr = std::move(data_uptr);
}

PicDataInterface const* PicDataDeferred::use_data() const
{
	if (_data_uptr == nullptr && ! _failed_flag)
	{
		try
		{
			// load() is not const, while drawing is; the cast lets the first drawing fill
			// _data_uptr.
			const_cast<PicDataDeferred*>(this)->load();
		}
		catch (std::exception const& e)
		{
			// Stops only the automatic attempts. An explicit load() ignores this flag, and once it
			// succeeds drawing works again.
			_failed_flag = true;
			BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Picture not drawn: %1%", e.what());
		}
	}
	// Null after a failure, which each caller must test.
	return _data_uptr.get();
}

void PicDataDeferred::blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->blit(area, buf, clip);
	}
}

void PicDataDeferred::multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->multiply(area, buf, clip);
	}
}

void PicDataDeferred::add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->add(area, buf, clip);
	}
}

void PicDataDeferred::blit_rotate(float x, float y, Coord2D const& size, float angle,
                                  RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->blit_rotate(x, y, size, angle, buf, clip);
	}
}

void PicDataDeferred::blit_rotate_alpha(float x, float y, Coord2D const& size, float angle,
                                        RenderingBufferInterface& buf, Rect const& clip,
                                        float opacity) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->blit_rotate_alpha(x, y, size, angle, buf, clip, opacity);
	}
}

// The pixel kinds compare their own kind: the other side is unwrapped too.
void PicDataDeferred::interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const
{
	auto const* other_ptr = dynamic_cast<PicDataDeferred const*>(&other);
	// PicData8 and PicData24 cast the other picture to their own class, so passing the wrapper
	// itself would make them write nothing. A picture that is not deferred is used as it is.
	PicDataInterface const* const other_data_ptr = (other_ptr != nullptr) ? other_ptr->use_data() : &other;
	PicDataInterface const* const d = use_data();
	// Both sides must be available; if either failed, dst_ptr is not written.
	if (d != nullptr && other_data_ptr != nullptr)
	{
		d->interpolate(dst_ptr, *other_data_ptr, t);
	}
}

void PicDataDeferred::accumulate(AlphaRGBInt* acc_ptr) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->accumulate(acc_ptr);
	}
}

// Without pixels dst_ptr is not filled, so a caller that needs defined contents must set them
// beforehand.
void PicDataDeferred::copy(AlphaRGB* dst_ptr) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->copy(dst_ptr);
	}
}

// blit_subpix() has already sent whole positions to blit(), so the call goes straight to the real
// picture's fractional drawing.
void PicDataDeferred::do_blit_subpix(float x, float y, Coord2D const& size,
                                     RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->do_blit_subpix(x, y, size, buf, clip);
	}
}

void PicDataDeferred::do_add_subpix(float x, float y, Coord2D const& size,
                                    RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->do_add_subpix(x, y, size, buf, clip);
	}
}

void PicDataDeferred::do_multiply_subpix(float x, float y, Coord2D const& size,
                                         RenderingBufferInterface& buf, Rect const& clip) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->do_multiply_subpix(x, y, size, buf, clip);
	}
}

void PicDataDeferred::do_blit_subpix_alpha(float x, float y, Coord2D const& size,
                                           RenderingBufferInterface& buf, Rect const& clip,
                                           float opacity) const
{
	if (PicDataInterface const* const d = use_data())
	{
		d->do_blit_subpix_alpha(x, y, size, buf, clip, opacity);
	}
}

}  // namespace pengui
