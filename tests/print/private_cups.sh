# A private CUPS scheduler with a cups-pdf queue "PDF" as its default, for tests (needs root).
# Source it, then: start_private_cups WORK_DIR   (sets CUPS_SERVER, CUPSD_PID and OUT_DIR, the folder
# where cups-pdf writes its PDFs); stop_private_cups ends the scheduler.

start_private_cups() {
    local WORK=$1
    mkdir -p "$WORK/spool" "$WORK/cache" "$WORK/state" "$WORK/tmp" "$WORK/ppd" "$WORK/run"
    chmod 1777 "$WORK/tmp"
    cat >"$WORK/cupsd.conf" <<CONF
Listen $WORK/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$WORK/cups-files.conf" <<CONF
ServerRoot $WORK
RequestRoot $WORK/spool
CacheDir $WORK/cache
StateDir $WORK/state
TempDir $WORK/tmp
ErrorLog $WORK/error_log
AccessLog $WORK/access_log
PageLog $WORK/page_log
SystemGroup root
CONF
    export CUPS_SERVER="$WORK/cups.sock"
    PATH=$PATH:/usr/sbin cupsd -f -c "$WORK/cupsd.conf" -s "$WORK/cups-files.conf" &
    CUPSD_PID=$!
    for _ in $(seq 50); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 || { echo "FAIL: cupsd did not start"; cat "$WORK/error_log" 2>/dev/null; return 1; }

    PATH=$PATH:/usr/sbin lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    PATH=$PATH:/usr/sbin lpadmin -d PDF

    # cups-pdf writes where its own configuration says; ${HOME} is the home of the user who printed.
    OUT_DIR=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n 1)
    OUT_DIR=${OUT_DIR:-'${HOME}/PDF'}
    local HOME_DIR
    HOME_DIR=$(getent passwd "$(id -un)" | cut -d: -f6)
    OUT_DIR=${OUT_DIR//'${HOME}'/$HOME_DIR}
    mkdir -p "$OUT_DIR"
}

stop_private_cups() {
    if [ -n "${CUPSD_PID:-}" ]; then
        kill "$CUPSD_PID" 2>/dev/null || true
        wait "$CUPSD_PID" 2>/dev/null || true
        CUPSD_PID=""
    fi
}
