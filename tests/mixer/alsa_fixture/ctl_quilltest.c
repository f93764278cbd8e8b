/*
 * A user-space ALSA sound card for tests: a control plugin whose element values live in a small
 * state file, so that every process that opens the card (the program under test, amixer) sees
 * the same values. Changes made by any process reach the others as control events: the poll
 * descriptor is an inotify watch on the state file's folder.
 *
 * Configuration:
 *   ctl.NAME { type quilltest  state "/path/to/state"
 *              variant "full" | "notone" | "nosynth" | "monoswitch"
 *              present "/path/to/fifo" }
 *
 * The state file is created with default values when the card is opened. If it is deleted
 * afterwards, reads and writes fail with -ENODEV.
 *
 * "present" (optional) makes the card pluggable. The card is there while the named FIFO
 * exists and someone holds it open for writing (the test). Opening the card fails with
 * -ENODEV while the FIFO is missing; an open card reads the FIFO as its second poll
 * descriptor, which hangs up when the writer closes it, as a card that is pulled out does;
 * its reads and writes fail with -ENODEV from then on.
 */

#include <alsa/asoundlib.h>
#include <alsa/control_external.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#define MAX_ELEMS 8
#define MAX_CHANNELS 2

typedef struct {
    const char* name;
    int boolean;
    int count;
    long min, max, initial;
    const char* only;   /* the one variant that has it, or NULL */
    const char* not_in; /* the one variant that leaves it out, or NULL */
} elem_desc;

/* A stereo switch of two channels (not joined) everywhere but on the "monoswitch" card, whose
 * master switch is one value for both channels of its stereo volume. */
static const elem_desc all_elems[] = {
    {"Master Playback Volume", 0, 2, 0, 31, 20, NULL, NULL},
    {"Master Playback Switch", 1, 2, 0, 1, 1, NULL, "monoswitch"},
    {"Master Playback Switch", 1, 1, 0, 1, 1, "monoswitch", NULL},
    {"Tone Control - Bass", 0, 1, 0, 15, 8, NULL, "notone"},
    {"Tone Control - Treble", 0, 1, 0, 15, 8, NULL, "notone"},
    {"PCM Playback Volume", 0, 2, 0, 255, 200, NULL, NULL},
    {"Synth Playback Volume", 0, 2, 0, 31, 25, NULL, "nosynth"},
    {"Synth Playback Switch", 1, 2, 0, 1, 1, NULL, "nosynth"},
};

static int in_variant(const elem_desc* d, const char* variant) {
    if (d->only && strcmp(d->only, variant) != 0) return 0;
    return !d->not_in || strcmp(d->not_in, variant) != 0;
}

typedef struct {
    snd_ctl_ext_t ext;
    int count;
    const elem_desc* elems[MAX_ELEMS];
    long values[MAX_ELEMS][MAX_CHANNELS];   /* as last read from the file */
    long reported[MAX_ELEMS][MAX_CHANNELS]; /* as last reported by events */
    unsigned pending;                       /* elements with an event to deliver */
    int present_fd;                         /* the FIFO's read end, -1 when not pluggable */
    char state[PATH_MAX];
    char lock[PATH_MAX + 8];
    char file_name[NAME_MAX + 1];
} quilltest_t;

/* --- the state file -------------------------------------------------------------------- */

static int lock_state(quilltest_t* q) {
    int fd = open(q->lock, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) flock(fd, LOCK_EX);
    return fd;
}

static void unlock_state(int fd) {
    if (fd >= 0) close(fd); /* releases the lock */
}

/* Whether the card was pulled out: its FIFO is gone or has no writer left. */
static int unplugged(quilltest_t* q) {
    if (q->present_fd < 0) return 0;
    struct pollfd p = {q->present_fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
}

/* Reads the file into q->values; -ENODEV when it is gone. */
static int load_state(quilltest_t* q) {
    if (unplugged(q)) return -ENODEV;
    FILE* f = fopen(q->state, "re");
    if (!f) return -ENODEV;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        char* eq = strchr(line, '=');
        if (!eq) continue;
        *eq = 0;
        for (int i = 0; i < q->count; i++) {
            if (strcmp(line, q->elems[i]->name) != 0) continue;
            long v[MAX_CHANNELS] = {0, 0};
            int n = sscanf(eq + 1, "%ld,%ld", &v[0], &v[1]);
            for (int c = 0; c < q->elems[i]->count && c < n; c++) q->values[i][c] = v[c];
        }
    }
    fclose(f);
    return 0;
}

static int save_state(quilltest_t* q) {
    char tmp[PATH_MAX + 32];
    snprintf(tmp, sizeof tmp, "%s.%d.tmp", q->state, (int)getpid());
    FILE* f = fopen(tmp, "we");
    if (!f) return -errno;
    for (int i = 0; i < q->count; i++) {
        if (q->elems[i]->count == 1)
            fprintf(f, "%s=%ld\n", q->elems[i]->name, q->values[i][0]);
        else
            fprintf(f, "%s=%ld,%ld\n", q->elems[i]->name, q->values[i][0], q->values[i][1]);
    }
    if (fclose(f) != 0 || rename(tmp, q->state) != 0) {
        unlink(tmp);
        return -EIO;
    }
    return 0;
}

/* --- callbacks ------------------------------------------------------------------------- */

static void qt_close(snd_ctl_ext_t* ext) {
    quilltest_t* q = ext->private_data;
    if (ext->poll_fd >= 0) close(ext->poll_fd);
    if (q->present_fd >= 0) close(q->present_fd);
    free(q);
}

static int qt_elem_count(snd_ctl_ext_t* ext) {
    return ((quilltest_t*)ext->private_data)->count;
}

static int qt_elem_list(snd_ctl_ext_t* ext, unsigned int offset, snd_ctl_elem_id_t* id) {
    quilltest_t* q = ext->private_data;
    if (offset >= (unsigned)q->count) return -EINVAL;
    snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name(id, q->elems[offset]->name);
    return 0;
}

static snd_ctl_ext_key_t qt_find_elem(snd_ctl_ext_t* ext, const snd_ctl_elem_id_t* id) {
    quilltest_t* q = ext->private_data;
    unsigned numid = snd_ctl_elem_id_get_numid(id);
    if (numid > 0) return numid <= (unsigned)q->count ? numid - 1 : SND_CTL_EXT_KEY_NOT_FOUND;
    const char* name = snd_ctl_elem_id_get_name(id);
    if (snd_ctl_elem_id_get_index(id) != 0) return SND_CTL_EXT_KEY_NOT_FOUND;
    for (int i = 0; i < q->count; i++)
        if (strcmp(name, q->elems[i]->name) == 0) return (snd_ctl_ext_key_t)i;
    return SND_CTL_EXT_KEY_NOT_FOUND;
}

static int qt_get_attribute(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, int* type, unsigned int* acc,
                            unsigned int* count) {
    quilltest_t* q = ext->private_data;
    if (key >= (unsigned)q->count) return -EINVAL;
    *type = q->elems[key]->boolean ? SND_CTL_ELEM_TYPE_BOOLEAN : SND_CTL_ELEM_TYPE_INTEGER;
    *acc = SND_CTL_EXT_ACCESS_READWRITE;
    *count = (unsigned)q->elems[key]->count;
    return 0;
}

static int qt_get_integer_info(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* imin, long* imax,
                               long* istep) {
    quilltest_t* q = ext->private_data;
    if (key >= (unsigned)q->count) return -EINVAL;
    *imin = q->elems[key]->min;
    *imax = q->elems[key]->max;
    *istep = 1;
    return 0;
}

static int qt_read_integer(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* value) {
    quilltest_t* q = ext->private_data;
    if (key >= (unsigned)q->count) return -EINVAL;
    int err = load_state(q);
    if (err < 0) return err;
    for (int c = 0; c < q->elems[key]->count; c++) value[c] = q->values[key][c];
    return 0;
}

static int qt_write_integer(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* value) {
    quilltest_t* q = ext->private_data;
    if (key >= (unsigned)q->count) return -EINVAL;
    const elem_desc* e = q->elems[key];
    for (int c = 0; c < e->count; c++)
        if (value[c] < e->min || value[c] > e->max) return -EINVAL;
    int fd = lock_state(q);
    int err = load_state(q);
    int changed = 0;
    if (err == 0) {
        for (int c = 0; c < e->count; c++) {
            if (q->values[key][c] != value[c]) changed = 1;
            q->values[key][c] = value[c];
        }
        if (changed) err = save_state(q);
    }
    unlock_state(fd);
    return err < 0 ? err : changed;
}

static void qt_subscribe_events(snd_ctl_ext_t* ext, int subscribe) {
    (void)ext, (void)subscribe;
}

static int qt_read_event(snd_ctl_ext_t* ext, snd_ctl_elem_id_t* id, unsigned int* event_mask) {
    quilltest_t* q = ext->private_data;
    /* Drain the watch, then look for values that differ from what was last reported. */
    char buf[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
    int touched = 0;
    ssize_t n;
    while ((n = read(ext->poll_fd, buf, sizeof buf)) > 0) {
        for (char* p = buf; p < buf + n;) {
            const struct inotify_event* ev = (const struct inotify_event*)p;
            if (ev->len && strcmp(ev->name, q->file_name) == 0) touched = 1;
            p += sizeof *ev + ev->len;
        }
    }
    if (touched && load_state(q) == 0) {
        for (int i = 0; i < q->count; i++) {
            for (int c = 0; c < q->elems[i]->count; c++) {
                if (q->values[i][c] != q->reported[i][c]) {
                    q->reported[i][c] = q->values[i][c];
                    q->pending |= 1u << i;
                }
            }
        }
    }
    if (!q->pending) return -EAGAIN;
    int i = __builtin_ctz(q->pending);
    q->pending &= ~(1u << i);
    snd_ctl_elem_id_clear(id);
    snd_ctl_elem_id_set_numid(id, (unsigned)i + 1);
    snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name(id, q->elems[i]->name);
    *event_mask = SND_CTL_EVENT_MASK_VALUE;
    return 1;
}

static int qt_poll_descriptors_count(snd_ctl_ext_t* ext) {
    return ((quilltest_t*)ext->private_data)->present_fd >= 0 ? 2 : 1;
}

static int qt_poll_descriptors(snd_ctl_ext_t* ext, struct pollfd* pfds, unsigned int space) {
    quilltest_t* q = ext->private_data;
    unsigned n = 0;
    if (n < space) pfds[n++] = (struct pollfd){ext->poll_fd, POLLIN, 0};
    if (q->present_fd >= 0 && n < space) pfds[n++] = (struct pollfd){q->present_fd, POLLIN, 0};
    return (int)n;
}

static int qt_poll_revents(snd_ctl_ext_t* ext, struct pollfd* pfds, unsigned int nfds,
                           unsigned short* revents) {
    (void)ext;
    *revents = 0;
    for (unsigned i = 0; i < nfds; i++) *revents |= pfds[i].revents;
    return 0;
}

static const snd_ctl_ext_callback_t quilltest_callback = {
    .close = qt_close,
    .elem_count = qt_elem_count,
    .elem_list = qt_elem_list,
    .find_elem = qt_find_elem,
    .get_attribute = qt_get_attribute,
    .get_integer_info = qt_get_integer_info,
    .read_integer = qt_read_integer,
    .write_integer = qt_write_integer,
    .subscribe_events = qt_subscribe_events,
    .read_event = qt_read_event,
    .poll_descriptors_count = qt_poll_descriptors_count,
    .poll_descriptors = qt_poll_descriptors,
    .poll_revents = qt_poll_revents,
};

SND_CTL_PLUGIN_DEFINE_FUNC(quilltest) {
    (void)root;
    const char* state = NULL;
    const char* variant = "full";
    const char* present = NULL;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf) {
        snd_config_t* n = snd_config_iterator_entry(i);
        const char* key;
        if (snd_config_get_id(n, &key) < 0) continue;
        if (!strcmp(key, "comment") || !strcmp(key, "type") || !strcmp(key, "hint")) continue;
        if (!strcmp(key, "state")) {
            if (snd_config_get_string(n, &state) < 0) return -EINVAL;
        } else if (!strcmp(key, "variant")) {
            if (snd_config_get_string(n, &variant) < 0) return -EINVAL;
        } else if (!strcmp(key, "present")) {
            if (snd_config_get_string(n, &present) < 0 || strlen(present) >= PATH_MAX)
                return -EINVAL;
        } else {
            SNDERR("Unknown field %s", key);
            return -EINVAL;
        }
    }
    if (!state || strlen(state) >= PATH_MAX) {
        SNDERR("quilltest needs a state file");
        return -EINVAL;
    }

    /* A card that is not plugged in does not open. */
    int present_fd = -1;
    if (present) {
        present_fd = open(present, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (present_fd < 0) return -ENODEV;
    }

    quilltest_t* q = calloc(1, sizeof *q);
    if (!q) {
        if (present_fd >= 0) close(present_fd);
        return -ENOMEM;
    }
    q->present_fd = present_fd;
    if (unplugged(q)) {
        close(present_fd);
        free(q);
        return -ENODEV;
    }
    for (size_t e = 0; e < sizeof all_elems / sizeof all_elems[0]; e++) {
        const elem_desc* d = &all_elems[e];
        if (!in_variant(d, variant)) continue;
        q->values[q->count][0] = q->values[q->count][1] = d->initial;
        q->elems[q->count++] = d;
    }
    snprintf(q->state, sizeof q->state, "%s", state);
    snprintf(q->lock, sizeof q->lock, "%s.lock", state);
    const char* slash = strrchr(state, '/');
    snprintf(q->file_name, sizeof q->file_name, "%s", slash ? slash + 1 : state);

    int fd = lock_state(q);
    int err = 0;
    if (access(q->state, F_OK) != 0) err = save_state(q);
    if (!err) err = load_state(q);
    unlock_state(fd);
    if (err) {
        if (present_fd >= 0) close(present_fd);
        free(q);
        return err;
    }
    memcpy(q->reported, q->values, sizeof q->values);

    char dir[PATH_MAX];
    snprintf(dir, sizeof dir, "%.*s", slash ? (int)(slash - state) : 1, slash ? state : ".");
    if (!dir[0]) snprintf(dir, sizeof dir, "/");
    int ifd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (ifd < 0 || inotify_add_watch(ifd, dir, IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE) < 0) {
        if (ifd >= 0) close(ifd);
        if (present_fd >= 0) close(present_fd);
        free(q);
        return -EIO;
    }

    q->ext.version = SND_CTL_EXT_VERSION;
    q->ext.card_idx = 0;
    snprintf(q->ext.id, sizeof q->ext.id, "QuillTest");
    snprintf(q->ext.driver, sizeof q->ext.driver, "quilltest");
    snprintf(q->ext.name, sizeof q->ext.name, "Quill Test Card");
    snprintf(q->ext.longname, sizeof q->ext.longname, "Quill Test Card (%s)", variant);
    snprintf(q->ext.mixername, sizeof q->ext.mixername, "Quill Test Mixer");
    q->ext.poll_fd = ifd;
    q->ext.callback = &quilltest_callback;
    q->ext.private_data = q;

    err = snd_ctl_ext_create(&q->ext, name, mode);
    if (err < 0) {
        close(ifd);
        if (present_fd >= 0) close(present_fd);
        free(q);
        return err;
    }
    *handlep = q->ext.handle;
    return 0;
}

SND_CTL_PLUGIN_SYMBOL(quilltest)
