/*
 * Gives controls a public set of highlight picture calls that forward to private pure virtual
 * functions, so a derived class supplies the storage without changing how callers use it.
 */
#pragma once

namespace pengui
{

// A declaration is enough here because pictures are only passed by reference.
class Picture;

// One highlight picture per level 0..3, for controls that draw them.
class HighlightInterface
{
public:
	// Has to be spelled out, since declaring the copy constructor removes the implicit default
	// one.
	HighlightInterface() = default;
	HighlightInterface(HighlightInterface const&) = default;
	HighlightInterface& operator=(HighlightInterface const&) = default;
	virtual ~HighlightInterface() = default;

	void set_highlight_pic(int level, Picture const& pic) { do_set_highlight_pic(level, pic); }
	void remove_highlight_pic(int level) { do_remove_highlight_pic(level); }
	bool has_highlight_pic(int level) const { return do_has_highlight_pic(level); }
	Picture& use_highlight_pic(int level) { return do_use_highlight_pic(level); }
	Picture const& use_highlight_pic(int level) const { return do_use_highlight_pic(level); }

private:
	virtual void do_set_highlight_pic(int level, Picture const& pic) = 0;
	virtual void do_remove_highlight_pic(int level) = 0;
	virtual bool do_has_highlight_pic(int level) const = 0;
	virtual Picture& do_use_highlight_pic(int level) = 0;
	virtual Picture const& do_use_highlight_pic(int level) const = 0;
};

}  // namespace pengui
