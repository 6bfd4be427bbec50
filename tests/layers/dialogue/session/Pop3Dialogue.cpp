// The engine's own file: it may write the dialogue's state and build commands.
void Quit(Pop3Session& s) {
    s.Quitting = true;
    Send(ReplyKind::Quit, "QUIT");
}
