#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace pinst_art
{

// Every picture that Setvane's pages show, by resource name (relative to the
// Resources folder, ".png" included), drawn by this program.
class ArtSet
{
public:
	class Picture
	{
	public:
		std::string _name;
		Canvas _canvas;
	};

	// font_dir holds the DejaVu faces; licence_text is the text of the
	// licence picture, paragraphs separated by empty lines. Throws
	// std::runtime_error when a face cannot be read.
	ArtSet(std::string const& font_dir, std::string const& licence_text);

	std::vector<Picture> const& get_pictures() const { return _pic_arr; }

	// Writes every picture below out_dir; false with a message at the first
	// that could not be written.
	bool write(std::string const& out_dir, std::string& err_msg) const;

	// The licence picture's width: the scroll image's width less its bar.
	static constexpr int LICENCE_WIDTH = 548;

private:
	void add(std::string const& name, Canvas const& canvas);
	void draw_banner();
	void draw_buttons();
	void draw_check();
	void draw_field();
	void draw_progress();
	void draw_thumb();
	void draw_licence(std::string const& text);
	void draw_ibeam();

	std::string _font_dir;
	std::vector<Picture> _pic_arr;
};

}  // namespace pinst_art
