/* Added for Korvel's Windows build: the temporary files are opened by their
 * UTF-8 names as UTF-16, so a folder in any script can hold them. */
#include <windows.h>
#include <string.h>

#define KORVEL_WIDE_PATH 4096

static int korvel_widen(const char *name, wchar_t *wide)
{
	return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, KORVEL_WIDE_PATH) != 0;
}

static int korvel_wide_open(const char *name, int flags, int mode)
{
	wchar_t wide[KORVEL_WIDE_PATH];
	if (!korvel_widen(name, wide)) { errno = ENOENT; return -1; }
	return _wopen(wide, flags, mode);
}

static int korvel_wide_stat(const char *name, struct stat *st)
{
	wchar_t wide[KORVEL_WIDE_PATH];
	DWORD attributes;
	if (!korvel_widen(name, wide)) return -1;
	attributes = GetFileAttributesW(wide);
	if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
	memset(st, 0, sizeof *st);
	st->st_mode = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? S_IFDIR : S_IFREG;
	return 0;
}
