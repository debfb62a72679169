#include "rechner/einstellungsquelle.h"

#include "settings/berechnungsparameter.h"

Parameterquelle ParameterquelleAus(const TBerechnungsParameter& parameter)
{
    return [&parameter](int rahmentyp, int fahrstil) {
        Parametertexte t;
        const auto text = [&](Parameter p) {
            return parameter.ParameterWert(rahmentyp, fahrstil, p).value_or(QString()).toStdString();
        };
        t.alpha = text(Parameter::Alpha);
        t.beta = text(Parameter::Beta);
        t.b = text(Parameter::b);
        t.f = text(Parameter::f);
        t.Federgabel = parameter.E_Federgabel.toStdString();
        t.fHerkunft = TBerechnungsParameter::ParameterName(rahmentyp, fahrstil, Parameter::f)
                          .value_or(QStringLiteral("f"))
                          .toStdString();
        return t;
    };
}
