// A long list drawn a block at a time: the first block at once, each later
// one when it comes within a screen of being seen, and kept from then on.
// Until then a block is an empty box of about its height, so the scroll bar
// stays about right. The items are children of the caller's own container
// (a list or a grid), in one keyed run, so that an item that moves to
// another block is moved, not drawn anew.
import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';

interface LazyBlocksProps<Item> {
  items: readonly Item[];
  blockSize: number;
  /** About how tall the items of a block stand, in CSS pixels, while undrawn. */
  estimateHeight(items: readonly Item[]): number;
  /** One item's element, with its key. */
  render(item: Item, index: number): ReactNode;
}

// The nearest ancestor that scrolls, against which "near" is measured.
function scrollingAncestor(element: HTMLElement): HTMLElement | null {
  for (let parent = element.parentElement; parent; parent = parent.parentElement) {
    const { overflowY } = getComputedStyle(parent);
    if (overflowY === 'auto' || overflowY === 'scroll') return parent;
  }
  return null;
}

export function LazyBlocks<Item>({ items, blockSize, estimateHeight, render }: LazyBlocksProps<Item>) {
  const blockCount = Math.ceil(items.length / blockSize);
  // Without an observer (an old engine, a test page) everything is drawn.
  const [drawn, setDrawn] = useState<ReadonlySet<number> | 'all'>(() =>
    typeof IntersectionObserver === 'undefined' ? 'all' : new Set([0]),
  );
  const placeholders = useRef(new Map<number, HTMLElement>());

  useEffect(() => {
    if (drawn === 'all' || placeholders.current.size === 0) return;
    const [first] = placeholders.current.values();
    const observer = new IntersectionObserver(
      (entries) => {
        const near = entries.filter((entry) => entry.isIntersecting).map((entry) => Number((entry.target as HTMLElement).dataset.block));
        if (near.length === 0) return;
        setDrawn((previous) => (previous === 'all' ? previous : new Set([...previous, ...near])));
      },
      { root: scrollingAncestor(first), rootMargin: '100% 0px' },
    );
    for (const element of placeholders.current.values()) observer.observe(element);
    return () => observer.disconnect();
  }, [drawn, blockCount]);

  const children: ReactNode[] = [];
  for (let block = 0; block < blockCount; ++block) {
    const start = block * blockSize;
    const blockItems = items.slice(start, start + blockSize);
    if (drawn === 'all' || drawn.has(block)) {
      blockItems.forEach((item, offset) => children.push(render(item, start + offset)));
      continue;
    }
    const style: CSSProperties = { height: estimateHeight(blockItems), gridColumn: '1 / -1' };
    children.push(
      <div
        key={`lazy-block-${block}`}
        data-block={block}
        style={style}
        ref={(element) => {
          if (element) placeholders.current.set(block, element);
          else placeholders.current.delete(block);
        }}
      />,
    );
  }
  return <>{children}</>;
}
