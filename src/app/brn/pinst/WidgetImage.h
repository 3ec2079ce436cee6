#pragma once

#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"

#include <memory>
#include <string>

namespace brn::task
{
class Event;
}

namespace brn::zani
{
class Bitmap;
}

namespace brn::pinst
{

// One picture at a place in the window: the path the script gives with
// ".png" appended. The script may swap the picture later. GUI thread.
class WidgetImage
:	public WidgetBase
{
public:
	WidgetImage() = default;
	~WidgetImage() override = default;

	// Create command: path, x, y.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	// A path that cannot be read keeps the picture shown so far.
	void dress(std::string const& path);
	void layout(int x, int y);
	void show() override;

	zani::Bitmap& use_primitive() const { return *_picture; }

protected:
	void do_bind() override;
	void do_script_set_image(std::string const& path) override { dress(path); }

private:
	zani::AutoPrimPtr<zani::Bitmap> _picture;
};

}  // namespace brn::pinst
