// What the stand-in's verifier knows of each language to judge a name from the
// passages around it: function words, the words before a name that show a
// place or a thing, speech verbs, and words that are never anyone's name
// (nationalities and languages, deities and forms of address, exclamations
// and sentence openers). Languages written without spaces mark people and
// places with what stands right before or after the name.
const words = (text) => new Set(text.trim().split(/\s+/u).filter(Boolean));

// Languages written with spaces between words. Every set holds lower-case words.
const kSpaced = {
  en: {
    functionWords: words(`
      a an the and but or nor yet so for if then than as at by in of on to up with from into upon about after
      before over under through while when where why what which who whom whose how this that these those such
      i me my mine we us our ours you your yours he him his she her hers it its they them their theirs
      myself yourself himself herself itself ourselves themselves
      there here now well very dear poor good oh ah alas yes no not never always only even just still perhaps
      indeed all some any each every both either neither many much more most other another nothing something
      everything anything nobody somebody everybody anybody someone everyone anyone none one
      was were are is am be been had has have did does do can could would should shall will must might let`),
    placesAfter: words('in into near towards toward through across around outside inside beyond within onto'),
    // "at Geneva" and "looked at Janey", "to London" and "spoke to Rachael".
    placesOrPeopleAfter: words('at to from of'),
    // "the Strand", and "the Dodger", "the Jew": a nickname of a person too.
    nicknameArticles: words('the'),
    speechVerbs: words(`said says asked asks replied answered cried exclaimed whispered shouted murmured muttered
      returned rejoined observed remarked added continued declared protested laughed sighed called inquired
      demanded repeated insisted explained retorted pursued urged interrupted`),
    // "Gradgrind shook his head": a name, one verb, then one of these.
    pronouns: words('his her him himself herself'),
    personRelatives: words('who whom whose'),
    thingRelatives: words('which'),
    // "Gradgrind's daughter", "Emma's voice".
    personNouns: words(`mother father wife husband son daughter sister brother aunt uncle cousin niece nephew
      friend friends face eyes hand hands voice head heart lips mouth arm arms shoulder shoulders hair smile
      mind temper manner own`),
    notNames: words(`american americans english englishman englishwoman french frenchman frenchwoman russian
      russians german germans italian italians spanish spaniard irish scotch scottish dutch swiss european
      chinese japanese korean portuguese greek latin british indian turkish turk polish austrian prussian yankee
      god gods heaven heavens providence majesty lordship ladyship highness excellency
      stop nonsense exactly impossible say look listen hush hallo hello halloa goodbye bravo hurrah capital
      splendid certainly quite quick help silence enough come wait gracious goodness pshaw pooh bah fie
      humbug amen pray thanks sorry pardon please rubbish fancy mercy absurd lor`),
  },
  fr: {
    functionWords: words(`
      le la les un une des du au aux et ou mais donc car puis alors il elle ils elles nous vous lui leur son sa ses
      mon ma mes ton ta tes notre votre ce cet cette ces cela ceci qui que quoi quel quelle comment pourquoi
      quand très tout tous toute rien oui non hélas pauvre cher chère dans avec sans pour chez sur sous`),
    placesAfter: words('au aux en dans vers depuis'),
    placesOrPeopleAfter: words('à de'),
    articles: words('le la les'),
    elidedArticles: true,  // "l'Angleterre"
    speechVerbs: words(`dit demanda répondit cria s'écria murmura ajouta reprit répliqua continua déclara fit
      interrompit soupira`),
    notNames: words(`anglais anglaise français française allemand allemande russe italien italienne espagnol
      espagnole américain américaine dieu ciel majesté excellence altesse
      tiens voilà voici allons assez silence bon bien merci pardon adieu bonjour bonsoir chut bravo parbleu
      diable sapristi zut`),
  },
  es: {
    functionWords: words(`
      el la los las lo un una unos unas del al y e o u pero porque aunque cuando donde como qué quién cuál
      él ella ellos ellas usted ustedes yo tú nosotros vosotros este esta esto estos estas ese esa eso aquel
      su sus mi mis tu tus todo toda todos todas nada algo nadie cada otro otra pues bueno bien así muy
      querido querida pobre con sin para por sobre entre hasta desde hoy ayer ahora entonces después nunca`),
    placesAfter: words('en desde hacia'),
    articles: words('el la los las'),
    speechVerbs: words('dijo preguntó respondió contestó exclamó gritó murmuró añadió replicó repuso susurró'),
    notNames: words(`inglés inglesa francés francesa alemán alemana ruso rusa italiano italiana español española
      americano americana dios cielo majestad excelencia alteza
      basta vamos gracias oiga mira claro vaya caramba hola adiós perdón silencio cállate`),
  },
  de: {
    functionWords: words(`
      der die das den dem des ein eine einen einem einer eines und aber oder denn doch ich du er sie es wir
      ihr ihre sein seine mein meine dieser diese dieses was wer wie wo wann warum auch noch schon nun jetzt
      hier dort ja nein nicht nichts alle alles sehr mit von bei aus für nach ach`),
    placesAfter: words('in im ins nach aus'),
    // German writes every noun with a capital: "der Zeit", "das Fenster".
    articles: words('der die das den dem des'),
    speechVerbs: words('sagte fragte antwortete rief flüsterte murmelte meinte erwiderte entgegnete schrie seufzte'),
    notNames: words(`englisch engländer engländerin französisch franzose französin deutsch deutsche deutscher
      russisch russin italienisch italiener spanisch spanier amerikaner amerikanisch gott himmel majestät
      exzellenz hoheit
      halt ruhe danke bitte achtung genug los komm schnell still hallo nanu pfui unsinn gewiss freilich`),
  },
  it: {
    functionWords: words(`
      il lo gli le uno una dei degli delle della e ma però poi allora anche ancora già sempre ecco bene
      molto lui lei loro noi voi io tu questo questa quello quella che chi cosa come dove quando perché
      non sì caro povero suo sua mio tuo tutto tutti niente ogni con per tra senza`),
    placesAfter: words('in'),
    articles: words('il lo gli'),
    elidedArticles: true,
    speechVerbs: words('disse chiese rispose esclamò gridò mormorò aggiunse domandò replicò sussurrò'),
    notNames: words(`inglese francese tedesco tedesca russo russa americano americana spagnolo spagnola dio
      cielo maestà eccellenza altezza
      basta andiamo grazie zitto silenzio bravo presto addio ciao buongiorno`),
  },
  pt: {
    functionWords: words(`
      os as um uma uns umas ele ela eles elas você eu nós seu sua meu minha isto isso aquilo quem onde
      então depois também ainda sim não muito bem pois tudo cada com sem pelo pela até`),
    placesAfter: words('em'),
    articles: words(''),
    speechVerbs: words('disse perguntou respondeu exclamou gritou murmurou acrescentou replicou sussurrou'),
    notNames: words(`inglês inglesa francês francesa alemão alemã russo russa americano americana espanhol
      espanhola deus céu majestade excelência alteza
      basta vamos obrigado obrigada silêncio adeus olá claro bravo`),
  },
  ru: {
    functionWords: words(`
      и а но или он она оно они мы вы ты я это эта этот эти тот что как вот тут там так да нет ну кто где
      когда почему его её их мой моя наш ваш все всё уже если тогда потом очень для без под над`),
    placesAfter: words('в во из'),
    articles: words(''),
    speechVerbs: words(`сказал сказала спросил спросила ответил ответила крикнул крикнула закричал закричала
      прошептал прошептала воскликнул воскликнула произнёс произнесла заметил заметила`),
    notNames: words(`русский русская англичанин англичанка француз француженка немец немка американец бог
      господь боже господи величество превосходительство
      стой тише спасибо ладно хорошо пожалуйста давай молчать здравствуйте прощайте`),
  },
};

// Languages written without spaces: what follows a person's name or a
// place's, or stands right before a place.
const kUnspaced = {
  zh: {
    personAfter: /^(说|道|问|答|笑道|叫道|喊道|先生|小姐|太太|夫人|老师|师傅)/u,
    placeBefore: /(在|到|去|从|往|于)$/u,
  },
  ja: {
    personAfter: /^(さん|くん|君|様|さま|ちゃん|先生|殿|[はが](言|答|尋|聞|叫|笑|囁|呟))/u,
    placeAfter: /^(へ|に行|に着|に住|から来)/u,
  },
  ko: {
    // Korean writes a space before an honorific: "민수 씨".
    personAfter: /^(\s?(씨|님|선생)|에게|[이가은는]\s*(말했|물었|대답했|외쳤|속삭였))/u,
    placeAfter: /^(에서|에(?!게))/u,
  },
};

const union = (key) => new Set(Object.values(kSpaced).flatMap((table) => [...(table[key] ?? [])]));

// The tables of a language; for a language the verifier does not know, those
// of all the languages written with spaces together.
export function cuesOf(language) {
  if (kUnspaced[language]) return { unspaced: kUnspaced[language] };
  if (kSpaced[language]) return { spaced: kSpaced[language] };
  const keys = ['functionWords', 'placesAfter', 'placesOrPeopleAfter', 'articles', 'nicknameArticles', 'speechVerbs', 'pronouns', 'personRelatives',
    'thingRelatives', 'personNouns', 'notNames'];
  return { spaced: { ...Object.fromEntries(keys.map((key) => [key, union(key)])), elidedArticles: true } };
}
