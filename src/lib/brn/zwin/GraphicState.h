#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Color.h"

#include <cstdint>

namespace brn::zwin
{

class ShaderFloat4;
class ShaderTexture;

typedef void (*ShaderFnc)(ShaderFloat4&, ShaderFloat4 const&, ShaderTexture const&, ShaderFloat4 const&, ShaderFloat4 const&);

// One level of a graphic context's state. The clip in current coordinates is
// always the clip in context coordinates moved by minus the translation; both
// start empty, so a new context draws nothing until its owner sets a clip.
class GraphicState
{
public:
	enum BlendMode
	{
		BlendMode_NORMAL = 0,
		BlendMode_MULTIPLY,
		BlendMode_SCREEN,
		BlendMode_REPLACE,
		BlendMode_ADD,
		BlendMode_MAX,
		BlendMode_MIN
	};

	GraphicState() = default;
	virtual ~GraphicState() = default;

	GraphicState(GraphicState const&) = default;
	GraphicState& operator=(GraphicState const&) = default;

	float _alpha = 1;
	Color _stroke_color { 1.0f, 0.0f, 0.0f, 0.0f };
	Color _fill_color { 1.0f, 0.0f, 0.0f, 0.0f };
	Color _clear_color;
	int32_t _blend_mode = BlendMode_NORMAL;
	zgeo::Rect _clip_cur;
	zgeo::Rect _clip_ctx;
	zgeo::Point _translation;
	ShaderFnc _fragment_program = nullptr;
	float _local_vars [4] = { 0, 0, 0, 0 };
};

}  // namespace brn::zwin
