// The characters a pending one can be merged into: the confirmed ones, in list
// order (a pending card is never among them). Read only by cards in merge
// mode, so that a change of the confirmed list draws those cards alone.
import { createContext } from 'react';
import type { Character } from '../../bridge/types';

export const MergeTargets = createContext<readonly Character[]>([]);
