#pragma once

#include "pengui/HighlightInfo.h"
#include "pengui/HighlightInterface.h"
#include "pengui/Picture.h"

#include <array>
#include <memory>

namespace pengui
{

// Mixed in virtually by controls that draw highlight pictures. Levels
// outside 0..3 are ignored, except by use_highlight_pic, which needs a
// valid level.
class HighlightMixin : public virtual HighlightInterface
{
private:
	void do_set_highlight_pic(int level, Picture const& pic) override;
	void do_remove_highlight_pic(int level) override;
	bool do_has_highlight_pic(int level) const override;
	Picture& do_use_highlight_pic(int level) override;
	Picture const& do_use_highlight_pic(int level) const override;

	typedef std::array<Picture, HighlightInfo::NBR_LEVELS> PicArray;

	// Made on the first use: most controls never get a highlight picture.
	std::unique_ptr<PicArray> _pic_arr_uptr;
	int _stored_mask = 0;   // bit n: level n holds a picture
};

}  // namespace pengui
