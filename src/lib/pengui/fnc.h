#pragma once

namespace pengui
{

struct AlphaRGB;
class RenderingBufferInterface;

// Every pixel of the buffer, all four bytes.
void pengui_fnc_fill_buffer(RenderingBufferInterface& buf, AlphaRGB const& color);

}  // namespace pengui
