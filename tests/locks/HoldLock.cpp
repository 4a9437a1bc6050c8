// Holds a write lock on FILE for SECONDS, the way apt and dpkg lock theirs (fcntl, whole file),
// printing "held" once it has it and "releasing" just before it lets go. The lock-waiting check
// plays the other install with it.
//   hold_lock FILE SECONDS
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: hold_lock FILE SECONDS\n", stderr);
    return 2;
  }
  const int fd = open(argv[1], O_RDWR | O_CREAT, 0640);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_SETLK, &lock) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  sleep(static_cast<unsigned>(std::atoi(argv[2])));
  // Said before the lock goes, so whoever gets it next can tell it came after.
  std::puts("releasing");
  std::fflush(stdout);
  close(fd);
  return 0;
}
