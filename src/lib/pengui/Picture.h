#pragma once

#include "pengui/BoundingBoxDefaultChecker.h"

namespace pengui
{

class PicDataInterface;
class RenderingBufferInterface;

// A value reference to shared picture data, placed by its hot point and
// limited to a source clip. Copies share the data; nothing is owned.
class Picture : public BoundingBoxDefaultChecker
{
public:
	Picture() = default;
	Picture(Picture const&) = default;
	Picture& operator=(Picture const&) = default;
	~Picture() override = default;

	// The box spans the picture with the hot point at its top-left corner.
	void set_data(PicDataInterface& data);
	void remove_data() { _data_ptr = nullptr; }
	bool has_data() const { return _data_ptr != nullptr; }
	PicDataInterface* get_data() const { return _data_ptr; }

	void set_hot(Coord2D const& hot);
	Coord2D get_hot() const;

	// Cut to the picture; a negative width or height gives (0, 0, 0, 0).
	void set_src_clipper(Rect const& r);
	Rect const& get_src_clipper() const { return _src_clip; }

	// p is relative to the hot point; it must also fall inside the source clip.
	bool check_point(Coord2D const& p) const override;

	// zone: the buffer's area relative to where the hot point is drawn.
	void blit(Rect const& zone, RenderingBufferInterface& buf) const;
	// (x, y): the buffer's top-left corner relative to the hot point.
	void blit_subpix(float x, float y, Coord2D const& size, RenderingBufferInterface& buf) const;

private:
	PicDataInterface* _data_ptr = nullptr;
	Rect _src_clip;
};

}  // namespace pengui
