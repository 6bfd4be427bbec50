// What the dialogue check must find: a caller that sets the dialogue's state
// and builds a command itself, beside text that only looks like a command.
void Stray(Pop3Session& s, int k) {
    s.CommandTag = ReplyKind::Retrieve;
    s.Busy = true;
    Send("RETR " + std::to_string(k));
    // s.Busy = true; "QUIT" in a comment is no code.
    if (s.Busy == true && key == "USER")
        Log("Retrieving size of each message");
}
