// The images, copies and moves a program asks its X server for, seen through the server's RECORD extension.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <algorithm>
#include <cstring>

#include "tests/x11/xserver.h"

namespace xtest {

// The requests of the client that holds `clientResource`, from construction to stop().
class RequestRecorder {
public:
    // Two connections are needed: the recording takes over data, which then carries its stream,
    // while control creates, stops and frees the context. If either fails to open, or the context
    // cannot be made, started stays false, and poll() and stop() do nothing.
    RequestRecorder(const Server& server, XID clientResource)
        : control(XOpenDisplay(server.name.c_str())), data(XOpenDisplay(server.name.c_str())) {
        if (!control || !data) return;
        XRecordRange* ranges[3] = {XRecordAllocRange(), XRecordAllocRange(), XRecordAllocRange()};
        ranges[0]->core_requests = {X_PutImage, X_PutImage};
        ranges[1]->core_requests = {X_CopyArea, X_CopyArea};
        ranges[2]->core_requests = {X_ConfigureWindow, X_ConfigureWindow};
        XRecordClientSpec client = clientResource;
        context = XRecordCreateContext(control, 0, &client, 1, ranges, 3);
        for (XRecordRange* range : ranges) XFree(range);
        // Requests on two connections have no order between them, so the server must have made the
        // context before data asks for it.
        XSync(control, False);
        if (!context || !XRecordEnableContextAsync(data, context, intercepted, reinterpret_cast<XPointer>(this))) return;
        while (!started) XRecordProcessReplies(data);
    }
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;
    ~RequestRecorder() {
        if (context) XRecordFreeContext(control, context);
        if (data) XCloseDisplay(data);
        if (control) XCloseDisplay(control);
    }
    // What has come so far is counted.
    void poll() {
        if (started) XRecordProcessReplies(data);
    }
    void stop() {
        if (!started) return;
        // The stop has to go through control, since data is busy with the stream. The loop below
        // then takes in what was still on its way, until the end mark.
        XRecordDisableContext(control, context);
        XSync(control, False);
        while (!ended) XRecordProcessReplies(data);
    }
    bool started = false, ended = false;
    // moves counts each ConfigureWindow request, so a resize or a change of stacking adds to it
    // too.
    long pixelsPut = 0, copies = 0, moves = 0;
    int widestPut = 0;

private:
    static void intercepted(XPointer self, XRecordInterceptData* record) {
        auto* recorder = reinterpret_cast<RequestRecorder*>(self);
        if (record->category == XRecordStartOfData) recorder->started = true;
        if (record->category == XRecordEndOfData) recorder->ended = true;
        // data_len counts units of 4 bytes, so 6 units are 24 bytes.
        if (record->category == XRecordFromClient && record->data_len > 0) recorder->count(record->data, std::size_t(record->data_len) * 4);
        XRecordFreeData(record);
    }
    void count(const unsigned char* request, std::size_t size) {
        if (request[0] == X_CopyArea || request[0] == X_ConfigureWindow) {
            ++(request[0] == X_CopyArea ? copies : moves);
            return;
        }
        // A big request carries its length in 4 more bytes after the first 4.
        if (size < sizeof(xPutImageReq) + 4) return;
        xPutImageReq put;
        // The header is 24 bytes and is put together in two parts. A length of 0 marks a big
        // request, where the rest is read from offset 8 instead of 4, so that width and height
        // land in their fields.
        std::memcpy(&put, request, 4);
        std::memcpy(reinterpret_cast<char*>(&put) + 4, request + (put.length == 0 ? 8 : 4), sizeof put - 4);
        pixelsPut += long(put.width) * long(put.height);
        widestPut = std::max(widestPut, int(put.width));
    }
    Display* control;
    Display* data;
    XRecordContext context = 0;
};

}  // namespace xtest
