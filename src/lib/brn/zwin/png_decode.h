/* The libpng decode of PngLoader, kept in C: libpng reports errors with
   longjmp, which must never cross a C++ frame. Everything between setjmp and
   the return of brn_zwin_png_decode is C. */
#ifndef BRN_ZWIN_PNG_DECODE_H
#define BRN_ZWIN_PNG_DECODE_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum
{
	BRN_ZWIN_PNG_OK = 0,
	BRN_ZWIN_PNG_DAMAGED = -1,
	BRN_ZWIN_PNG_NO_MEMORY = -2,
	BRN_ZWIN_PNG_TOO_LARGE = -3
};

struct brn_zwin_png_out
{
	unsigned long width;
	unsigned long height;
	/* width * height pixels of bytes A, R, G, B; malloc'd, the caller frees. */
	unsigned char* pix_ptr;
	char msg [128];
};

/* Reads from file_ptr, past the 8 signature bytes already read, or, when
   file_ptr is null, from the len bytes at data_ptr from their start. Images
   wider or higher than max_side or with more than max_pixels pixels are
   refused before any pixel is decoded. */
int brn_zwin_png_decode(FILE* file_ptr, unsigned char const* data_ptr, unsigned long len,
	unsigned long max_side, unsigned long max_pixels, struct brn_zwin_png_out* out_ptr);

#ifdef __cplusplus
}
#endif

#endif
