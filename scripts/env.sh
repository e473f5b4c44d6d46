# Sourced by the other scripts: the project's folders and the JDK.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The JDK: JAVA_HOME when it holds one, else Debian's JDK 17, else the one javac
# on the PATH belongs to. With none yet (install-deps.sh has not run) it stays
# unset, so the build script, which sources this again, finds the new one.
if [ -z "${JAVA_HOME:-}" ] || [ ! -x "$JAVA_HOME/bin/javac" ]; then
  unset JAVA_HOME
  if [ -x /usr/lib/jvm/java-17-openjdk-amd64/bin/javac ]; then
    export JAVA_HOME=/usr/lib/jvm/java-17-openjdk-amd64
  elif javac="$(command -v javac)"; then
    JAVA_HOME="$(dirname "$(dirname "$(readlink -f "$javac")")")"
    export JAVA_HOME
  fi
fi
if [ -n "${JAVA_HOME:-}" ]; then
  export JAVA_HOME
  export PATH="$JAVA_HOME/bin:$PATH"
fi
JOBS="${JOBS:-$(nproc)}"
