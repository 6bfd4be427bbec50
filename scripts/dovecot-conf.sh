# The configuration of a throw-away Dovecot POP3 server on loopback, shared by
# the benchmarks and the screenshot script. Source it, then:
#   dovecot_conf BASE PORT > BASE/dovecot.conf
# BASE holds run/, state/, the log, "passwd" (user:{PLAIN}password lines) and
# mail/<user>/Maildir, owned by the mail user.
dovecot_conf() {
    local base="$1" port="$2"
    cat <<CONF
protocols = pop3
listen = 127.0.0.1
base_dir = $base/run
state_dir = $base/state
log_path = $base/dovecot.log
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $base/passwd
}
userdb {
  driver = static
  args = uid=mail gid=mail home=$base/mail/%u
}
mail_location = maildir:~/Maildir
first_valid_uid = 1
default_login_user = dovenull
service pop3-login {
  chroot =
  inet_listener pop3 {
    port = $port
  }
}
service anvil {
  chroot =
}
CONF
}
