// Lets a test worker's event loop turn after each test. The worker reports
// each test's progress to the runner and fails the whole run when no answer
// is read within 60 s; a file whose tests chain long synchronous work (laying
// out PDFs, say) through promises alone never reads that answer, however soon
// it came, once a loaded machine stretches the file past a minute. The real
// setImmediate is taken now, so that a test's fake timers cannot hold it.
import { setImmediate as nextTurn } from 'node:timers';
import { afterEach } from 'vitest';

afterEach(() => new Promise<void>((resolve) => nextTurn(resolve)));
