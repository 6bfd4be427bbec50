#!/usr/bin/env python3
"""A loopback TCP proxy that holds every chunk for a set time in each direction.

    delay_proxy.py --target-port 1110 --delay-ms 5 [--listen-port 0] [--port-file FILE]

With 5 ms each way a command and its reply take 10 ms more than on loopback,
as on a slow link; the bytes and their order are untouched, and chunks that
follow each other stay as close together as they came (a link's latency, not
its bandwidth). The port it listens on is printed on stdout (and written to
--port-file); it runs until killed.
"""

import argparse
import asyncio
import sys


async def pump(reader, writer, delay):
    """Copies one direction, each chunk delivered `delay` seconds after it came in."""
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def deliver():
        while True:
            due, data = await queue.get()
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if data is None:
                break
            writer.write(data)
            await writer.drain()
        writer.close()

    sender = asyncio.create_task(deliver())
    try:
        while True:
            data = await reader.read(65536)
            await queue.put((loop.time() + delay, data or None))
            if not data:
                break
    except ConnectionError:
        await queue.put((loop.time(), None))
    try:
        await sender
    except ConnectionError:
        pass


async def serve(args):
    delay = args.delay_ms / 1000.0

    async def on_client(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection(args.target_host, args.target_port)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(
            pump(client_reader, server_writer, delay),
            pump(server_reader, client_writer, delay),
        )

    server = await asyncio.start_server(on_client, "127.0.0.1", args.listen_port)
    port = server.sockets[0].getsockname()[1]
    print(port, flush=True)
    if args.port_file:
        with open(args.port_file, "w") as out:
            out.write(f"{port}\n")
    async with server:
        await server.serve_forever()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--target-host", default="127.0.0.1")
    parser.add_argument("--target-port", type=int, required=True)
    parser.add_argument("--listen-port", type=int, default=0)
    parser.add_argument("--delay-ms", type=float, default=5.0, help="delay of each direction")
    parser.add_argument("--port-file")
    args = parser.parse_args()
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
