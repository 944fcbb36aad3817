/*
 * Plays a drag source's data object that a test steers through public fields: only text format
 * requests are offered, GetData fails on demand through `getDataResult`, and a success hands back
 * `bytes` in the medium type set in `tymed`.
 */
#pragma once

#include "clips/DropTarget.h"

#include <string>

// A source's data object with visible state.
class FakeDataObject : public Ole::IDataObject
{
public:
    bool offersText = true;
    Ole::HRESULT getDataResult = Ole::S_OK;
    Ole::DWORD tymed = Ole::TYMED_HGLOBAL;
    std::string bytes;
    int getDataCalls = 0;

    Ole::HRESULT QueryGetData(const Ole::FORMATETC &format) override
    {
        return offersText && Ole::isTextFormatRequest(format) ? Ole::S_OK : Ole::DV_E_FORMATETC;
    }
    Ole::HRESULT GetData(const Ole::FORMATETC &format, Ole::STGMEDIUM &medium) override
    {
        // Counted before the checks, so refused requests are counted too.
        ++getDataCalls;
        if (!Ole::isTextFormatRequest(format) || getDataResult != Ole::S_OK)
            return Ole::DV_E_FORMATETC;
        medium.tymed = tymed;
        medium.hGlobal = bytes + std::string(1, '\0'); // CF_TEXT ends with a zero byte
        return Ole::S_OK;
    }
};
