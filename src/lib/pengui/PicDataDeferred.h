#pragma once

#include "pengui/PicDataInterface.h"

#include <memory>
#include <string>

namespace pengui
{

// A picture resource whose pixels are read when first needed: built from the
// header alone, so a control can take its size and place before the editor
// shows. load() reads the pixels; drawing loads them too when nobody did.
// Main thread only.
class PicDataDeferred : public PicDataInterface
{
public:
	// Reads the header; throws std::runtime_error as PicDataFactory::create
	// does for a missing or invalid resource, or one that is no picture.
	explicit PicDataDeferred(char const* name);
	~PicDataDeferred() override;

	// Reads and checks the pixels once; throws as PicDataFactory::create. A
	// resource whose size no longer matches its header fails as well.
	void load();
	bool is_loaded() const { return _data_uptr != nullptr; }
	std::string const& get_name() const { return _name; }

	void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void blit_rotate(float x, float y, Coord2D const& size, float angle,
	                 RenderingBufferInterface& buf, Rect const& clip) const override;
	void blit_rotate_alpha(float x, float y, Coord2D const& size, float angle,
	                       RenderingBufferInterface& buf, Rect const& clip,
	                       float opacity) const override;
	void interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const override;
	void accumulate(AlphaRGBInt* acc_ptr) const override;
	void copy(AlphaRGB* dst_ptr) const override;

	void do_blit_subpix(float x, float y, Coord2D const& size,
	                    RenderingBufferInterface& buf, Rect const& clip) const override;
	void do_add_subpix(float x, float y, Coord2D const& size,
	                   RenderingBufferInterface& buf, Rect const& clip) const override;
	void do_multiply_subpix(float x, float y, Coord2D const& size,
	                        RenderingBufferInterface& buf, Rect const& clip) const override;
	void do_blit_subpix_alpha(float x, float y, Coord2D const& size,
	                          RenderingBufferInterface& buf, Rect const& clip,
	                          float opacity) const override;

private:
	// Null when the pixels cannot be had: then nothing is drawn.
	PicDataInterface const* use_data() const;

	std::string _name;
	std::unique_ptr<PicDataInterface> _data_uptr;
	// A failed load is not tried again at every drawing.
	mutable bool _failed_flag = false;
};

}  // namespace pengui
